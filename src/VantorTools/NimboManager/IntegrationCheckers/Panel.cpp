/*
 * Opens and closes the checker's panel, filling it with titles and lines cloned from two
 * templates. SetActive drives everything: opening activates the object and then fills it from the
 * settings, closing deactivates it and takes the clones back. The text is thus built anew at each
 * opening and does not update while the panel is open.
 */
#include "VantorTools/NimboManager/IntegrationCheckers/Panel.h"

#include "Vantor/Internal/VantorInternal.h"
#include "Vantor/Internal/VantorSettings.h"
#include "VantorTools/Core/BuildHelpers/BuildSetting.h"
#include "engine/Core/SceneObject.h"
#include "engine/Reflection/Registration.h"

namespace VantorTools::NimboManager::IntegrationCheckers {

namespace {

const char* YesNo(bool value) { return value ? "Yes" : "No"; }

bool IsAndroid() {
    using BuildSetting = Core::BuildHelpers::BuildSetting;
    // Without a build setting the answer is false, so Fill shows the keys of the non-Android set.
    const BuildSetting* build = BuildSetting::Instance();
    return build && build->Platform() == BuildSetting::Platforms::Android;
}

}  // namespace

void Panel::SetActive(bool value) {
    // Repeated calls must stop here: a second SetActive(true) would run Fill again and list every
    // line twice.
    if (value == isActivated) return;
    isActivated = value;
    if (value) {
        Owner().SetActive(true);
        Fill();
        return;
    }
    Owner().SetActive(false);
    if (Title* title = defaultTitle.Get()) title->UncloneAll();
    if (Info* info = defaultInfo.Get()) info->UncloneAll();
}

// This build has no social or attribution SDK (both read as not started) and its analytics service is
// always up.
void Panel::Fill() {
    Title* title = defaultTitle.Get();
    Info* info = defaultInfo.Get();
    // Both templates are needed; if either is missing the panel still opens, but without content.
    if (!title || !info) return;
    const Vantor::Internal::VantorSettings& settings = *Vantor::Internal::VantorInternal::ConfigurationObject();
    const auto& keys = settings.KeysOf(IsAndroid());
    constexpr bool kSocialInitialized = false;
    constexpr bool kAnalyticsInitialized = true;
    constexpr bool kAttributionStopped = true;

    title->AddTitle("NIMBO");
    info->AddInfo("Studio Name", settings.studioName);
    info->AddInfo("Game Name", settings.gameName);
    info->AddInfo("State", Vantor::Internal::VantorSettings::GameStateName(settings.gameState));
    title->AddTitle(kSocialName);
    info->AddInfo("Initialized", YesNo(kSocialInitialized));
    // Only the first app id is shown, and an empty list gives an empty value.
    info->AddInfo("App ID", settings.socialAppIds.empty() ? "" : settings.socialAppIds.front());
    title->AddTitle(kAnalyticsName);
    info->AddInfo("Initialized", YesNo(kAnalyticsInitialized));
    info->AddInfo("Game Key", keys.analyticsGameKey);
    // Shows only whether a secret key is set, never its text; the attribution app key below is
    // treated the same way.
    info->AddInfo("Secret Key", YesNo(!keys.analyticsSecretKey.empty()));
    title->AddTitle(kAttributionName);
    info->AddInfo("Initialized", YesNo(!kAttributionStopped));
    info->AddInfo("App Key", YesNo(!keys.attributionAppKey.empty()));
    info->AddInfo("App ID", keys.attributionAppId);
}

}  // namespace VantorTools::NimboManager::IntegrationCheckers

ENGINE_REGISTER(VantorTools::NimboManager::IntegrationCheckers::Panel) {
    using P = VantorTools::NimboManager::IntegrationCheckers::Panel;
    type.Field("defaultTitle", &P::defaultTitle);
    type.Field("defaultInfo", &P::defaultInfo);
    type.Method("SetActive", &P::SetActive, {"value"});
}

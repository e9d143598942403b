#pragma once
// Prototype<T>: a hidden template UI element that hands out copies of itself. Copies handed back wait in
// the template's pool (last in, first out) and die with it; copies in use live on their own.
//
//   class Row final : public Prototype<Row> { void OnClone() override {} void OnUnclone() override {} };
//   Row* row = rowTemplate->Clone();  ...  row->Unclone();
#include <vector>

#include "engine/Assets/SceneFile.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/UI/RectTransform.h"

namespace VantorTools::Core::DesignPatterns {

template <typename T>
class Prototype : public Engine::Component {
public:
    bool IsOriginal() const { return !clonedFrom.Get(); }
    // The template at the root of the copy chain.
    T* Original() {
        T* self = static_cast<T*>(this);
        T* from = clonedFrom.Get();
        return from ? from->Original() : self;
    }
    const std::vector<Engine::Ref<T>>& PoolClones() const { return poolClones; }

    T* Clone() {
        T* copy = nullptr;
        while (!poolClones.empty() && !copy) {
            copy = poolClones.back().Get();
            poolClones.pop_back();
        }
        if (!copy) copy = MakeCopy();
        if (!copy) return nullptr;
        copy->Owner().SetActive(true);
        static_cast<Prototype<T>*>(copy)->OnClone();
        return copy;
    }

    // A copy goes back into the template's pool; the template itself stays.
    void Unclone() {
        if (IsOriginal()) return;
        Owner().SetActive(false);
        OnUnclone();
        Original()->poolClones.emplace_back(static_cast<T*>(this));
    }

    void Start() override {
        if (IsOriginal()) Owner().SetActive(false);
    }
    void OnDestroy() override {
        Engine::Runtime* runtime = Engine::Runtime::CurrentOrNull();
        if (!runtime) return;
        for (const auto& pooled : poolClones) {
            if (T* clone = pooled.Get()) runtime->Destroy(clone->Owner());
        }
        poolClones.clear();
    }

protected:
    virtual void OnClone() = 0;
    virtual void OnUnclone() = 0;

private:
    T* MakeCopy() {
        Engine::Transform& source = GetTransform();
        Engine::SceneObject* object = Engine::Instantiate(Owner(), source.Parent());
        if (!object) return nullptr;
        Engine::Transform& target = object->GetTransform();
        target.SetParent(source.Parent(), false);
        target.SetLocalPosition(source.LocalPosition());
        target.SetLocalRotation(source.LocalRotation());
        target.SetLocalScale(source.LocalScale());
        auto* from = dynamic_cast<Engine::RectTransform*>(&source);
        auto* to = dynamic_cast<Engine::RectTransform*>(&target);
        if (from && to) {
            to->SetAnchors(from->AnchorMin(), from->AnchorMax());
            to->SetPivot(from->Pivot());
            to->SetSizeDelta(from->SizeDelta());
        }
        T* copy = object->GetComponent<T>();
        if (copy) copy->clonedFrom = static_cast<T*>(this);
        return copy;
    }

    Engine::Ref<T> clonedFrom;
    std::vector<Engine::Ref<T>> poolClones;
};

}  // namespace VantorTools::Core::DesignPatterns

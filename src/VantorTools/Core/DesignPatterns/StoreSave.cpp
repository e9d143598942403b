/*
 * Keeps one text per element identifier in a flat list and finds entries by scanning it from the
 * front. GetData and SetData match on guid in the same way, and the registrations at the end
 * expose the private list and its entries to reflection by name.
 */
#include "VantorTools/Core/DesignPatterns/StoreSave.h"

#include <algorithm>

#include "engine/Reflection/Registration.h"

namespace VantorTools::Core::DesignPatterns {

std::string StoreSave::GetData(std::string_view _guid) const {
    auto found = std::find_if(datas.begin(), datas.end(), [&](const Data& d) { return d.guid == _guid; });
    return found == datas.end() ? std::string() : found->value;
}

void StoreSave::SetData(std::string_view _guid, std::string _data) {
    auto found = std::find_if(datas.begin(), datas.end(), [&](const Data& d) { return d.guid == _guid; });
    // insert may reallocate the vector, so found has to take the iterator it returns before the
    // value is written.
    if (found == datas.end()) found = datas.insert(datas.end(), Data(std::string(_guid)));
    found->value = std::move(_data);
}

}  // namespace VantorTools::Core::DesignPatterns

ENGINE_REGISTER(VantorTools::Core::DesignPatterns::StoreSave::Data) {
    using D = VantorTools::Core::DesignPatterns::StoreSave::Data;
    // The registered names match the JSON keys of the stored record, so renaming one stops
    // existing saves from matching.
    type.Field("guid", &D::guid);
    type.Field("value", &D::value);
}

ENGINE_REGISTER(VantorTools::Core::DesignPatterns::StoreSave) {
    type.Field("datas", &VantorTools::Core::DesignPatterns::StoreSave::datas);
}

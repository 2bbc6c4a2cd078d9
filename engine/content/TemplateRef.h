#pragma once
#include "engine/core/TypeRegistry.h"
#include <string>

namespace engine
{

/// A template named in content ("Box", "props/Stand"); clone it with
/// GetScene().GetHost().Instantiate(ref.name, position, rotation). Empty when content gave null.
struct TemplateRef
{
    std::string name;
    bool IsSet() const { return !name.empty(); }
};

template <> struct FieldTraits<TemplateRef>
{
    /// A template name (it must exist under content/templates/) or null.
    static void Load(const nlohmann::json& j, TemplateRef& out, BindContext& ctx);
};

} // namespace engine

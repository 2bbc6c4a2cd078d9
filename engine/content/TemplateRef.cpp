/*
 * Reads a template name from JSON, where null empties the reference; a name with no matching asset
 * is reported as an error but stays stored.
 */
#include "engine/content/TemplateRef.h"
#include <nlohmann/json.hpp>

namespace engine
{

void FieldTraits<TemplateRef>::Load(const nlohmann::json& j, TemplateRef& out, BindContext& ctx)
{
    if (j.is_null())
    {
        out.name.clear();
        return;
    }
    if (!j.is_string())
        return ctx.Error("expected a template name or null");
    out.name = j.get<std::string>();
    if (!ctx.AssetExists("template", out.name))
        ctx.Error("no template '" + out.name + "'");
}

} // namespace engine

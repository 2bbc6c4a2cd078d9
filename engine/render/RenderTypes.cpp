/*
 * Describes the render components to the type registry, pairing a string name with a member
 * pointer for each field and operation. The strings are separate from the C++ names, so renaming a
 * member here does not change the name it is registered under.
 */
#include "engine/render/RenderTypes.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace engine
{

void RegisterRenderTypes()
{
    TypeRegistry& r = TypeRegistry::Get();
    r.Register<Camera>("Camera")
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("backgroundColor", &Camera::backgroundColor);
    // The sprite goes through Asset with the kind "sprite", unlike the plain values around it.
    r.Register<SpriteRenderer>("SpriteRenderer")
        .Asset("sprite", &SpriteRenderer::sprite, "sprite")
        .Field("size", &SpriteRenderer::size)
        .Field("color", &SpriteRenderer::color)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder)
        .Field("flipX", &SpriteRenderer::flipX);
    // The sorting order is reachable in two ways: the field points straight at the member, so a
    // write through it does not pass through SetSortingOrder.
    r.Register<LineRenderer>("LineRenderer")
        .Field("positions", &LineRenderer::positions)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("color", &LineRenderer::color)
        .Field("sortingOrder", &LineRenderer::sortingOrder)
        .Op("SetSortingOrder", &LineRenderer::SetSortingOrder);
    // `emitting` likewise has both a direct field and an operation, while `sortingOrder` has only
    // the field.
    r.Register<TrailRenderer>("TrailRenderer")
        .Field("time", &TrailRenderer::time)
        .Field("startWidth", &TrailRenderer::startWidth)
        .Field("endWidth", &TrailRenderer::endWidth)
        .Field("color", &TrailRenderer::color)
        .Field("sortingOrder", &TrailRenderer::sortingOrder)
        .Field("emitting", &TrailRenderer::emitting)
        .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .Op("SetEmitting", &TrailRenderer::SetEmitting)
        .Op("Clear", &TrailRenderer::Clear);
}

} // namespace engine

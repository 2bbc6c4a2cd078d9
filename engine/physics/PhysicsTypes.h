#pragma once

namespace engine
{

/// Registers the physics component types ("Rigidbody2D", "CircleCollider2D", "BoxCollider2D",
/// "SpringJoint2D", "HingeJoint2D") with their content fields and operations.
void RegisterPhysicsTypes();

} // namespace engine

/*
 * Ties a renderer's lifetime to the scene's renderer list: construction registers its pointer and
 * destruction takes it out again.
 */
#include "platform/engine/scene/Renderer.h"

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"

namespace Platform {

Renderer::Renderer(GameObject& owner) : Component(owner) { Scene::Instance().AddRenderer(this); }

Renderer::~Renderer() { Scene::Instance().RemoveRenderer(this); }

}  // namespace Platform

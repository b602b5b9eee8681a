#include "platform/engine/render/RenderBuilder.h"

#include <vector>

#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/Renderer.h"
#include "platform/engine/scene/Scene.h"

namespace Platform {

namespace {
struct Entry {
    RenderBuilder::ProviderId Id;
    RenderBuilder::Provider Fn;
};
std::vector<Entry>& Providers() {
    static std::vector<Entry> providers;
    return providers;
}
RenderBuilder::ProviderId s_NextId = 1;
}  // namespace

void RenderBuilder::Build(RenderList& list, const Camera* camera) {
    list.Clear();
    list.Width = Screen::Width();
    list.Height = Screen::Height();
    if (!camera) camera = Camera::Main();
    list.View = camera ? camera->View() : CameraView{};
    for (const Renderer* r : Scene::Instance().Renderers()) {
        if (r->IsActiveAndEnabled()) r->AppendRecords(list);
    }
    auto providers = Providers();  // a provider may add or remove providers
    for (auto& p : providers) p.Fn(list);
}

RenderBuilder::ProviderId RenderBuilder::AddProvider(Provider provider) {
    ProviderId id = s_NextId++;
    Providers().push_back({id, std::move(provider)});
    return id;
}

void RenderBuilder::RemoveProvider(ProviderId id) {
    auto& list = Providers();
    std::erase_if(list, [id](const Entry& e) { return e.Id == id; });
}

}  // namespace Platform

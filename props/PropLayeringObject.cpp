/*
 * Lists a prop's object tree once, then moves all of it between layers through that list.
 */
#include "props/PropLayeringObject.h"

namespace ruckmill {
namespace {
void collect(eng::GameObject& g, std::vector<eng::Handle<eng::GameObject>>& out) {
    out.emplace_back(&g);
    for (eng::Transform* child : g.transform().children()) collect(child->gameObject(), out);
}
}  // namespace

void PropLayeringObject::readLayer() {
    transforms.clear();
    collect(gameObject(), transforms);
    const int layer = gameObject().layer();
    // Taken before hiding; a repeat call on a hidden prop finds the hidden layer and falls back to
    // the default.
    myLayer = layer == layerNumber(GameLayer::Hidden) ? DEFAULT_SHOWN_LAYER : layer;
    deactivate();
}

void PropLayeringObject::setLayers(int layer) {
    for (const auto& h : transforms)
        if (eng::GameObject* g = h.get()) g->setLayer(layer);
}

}  // namespace ruckmill

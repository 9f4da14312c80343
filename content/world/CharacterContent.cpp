// The character's figure until the character itself is built: boxes with a clear front, head and weapon
// hand, about 3.2 units tall.
#include "content/world/Palette.h"
#include "content/world/PartMesh.h"
#include "content/world/WorldContent.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Resources.h"
#include "round/PlayerCharacter.h"

namespace ruckmill::content {
namespace {
using P = Palette;

// Fills the given object with the figure: the body on the root, the head on a child, and the
// gameplay component last because it is handed the head. The feet stand at y 0 and the front is
// +z, where the face strip and the forward arm are.
void buildCharacter(eng::GameObject& root) {
    // Static, so the mesh is made on the first build and shared by later ones.
    static const std::shared_ptr<eng::Mesh> body = PartMesh()
                                                       .box({-0.3f, 0.6f, 0}, {0.45f, 1.2f, 0.5f}, P::TROUSERS)
                                                       .box({0.3f, 0.6f, 0}, {0.45f, 1.2f, 0.5f}, P::TROUSERS)
                                                       .box({0, 1.75f, 0}, {1.2f, 1.1f, 0.7f}, P::SHIRT)
                                                       .box({-0.8f, 1.7f, 0}, {0.35f, 1.0f, 0.35f}, P::SHIRT)
                                                       .box({0.8f, 1.7f, 0.25f}, {0.35f, 1.0f, 0.35f}, P::SHIRT)
                                                       .box({0.8f, 1.15f, 0.45f}, {0.3f, 0.3f, 0.3f}, P::SKIN)
                                                       .build("Character");
    // The head's origin is its underside, so turning the child pivots at the neck. The dark strip
    // reaches z 0.38 against the face's 0.35, which keeps it in front of the skin.
    static const std::shared_ptr<eng::Mesh> head = PartMesh()
                                                       .box({0, 0.35f, 0}, {0.7f, 0.7f, 0.7f}, P::SKIN)
                                                       .box({0, 0.45f, 0.36f}, {0.45f, 0.12f, 0.04f}, P::PLASTIC_DARK)
                                                       .build("Head");
    root.addComponent<eng::MeshRenderer>(body, Palette::lit());
    eng::GameObject* h = root.createChild("Head");
    // The torso box ends at 1.75 + 0.55 = 2.3, so the head rests right on it.
    h->transform().setLocalPosition({0, 2.3f, 0});
    h->addComponent<eng::MeshRenderer>(head, Palette::lit());
    root.addComponent<PlayerCharacter>()->headObject = h;
}
}  // namespace

void registerCharacterContent(eng::ResourceRegistry& registry) {
    registry.registerTemplate("Characters/PlayerCharacter", &buildCharacter);
}

}  // namespace ruckmill::content

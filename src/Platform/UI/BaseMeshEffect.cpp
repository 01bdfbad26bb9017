/*
 * Forwards effect changes to the graphic on the same object by marking its vertices dirty.
 */
#include "Platform/UI/BaseMeshEffect.h"

#include "Platform/Core/Exceptions.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Graphic.h"

namespace Platform {

Graphic* BaseMeshEffect::GetGraphic() const {
    return GetComponent<Graphic>();
}

void BaseMeshEffect::SetGraphicDirty() const {
    Graphic* graphic = GetGraphic();
    if (graphic == nullptr) {
        throw NullReferenceException("The effect on '" + GetGameObject().Name() + "' has no graphic.");
    }
    graphic->SetVerticesDirty();
}

// A missing graphic is tolerated here and in OnDisable, whereas SetGraphicDirty treats it as an
// error and throws.
void BaseMeshEffect::OnEnable() {
    if (Graphic* graphic = GetGraphic()) {
        graphic->SetVerticesDirty();
    }
}

void BaseMeshEffect::OnDisable() {
    if (Graphic* graphic = GetGraphic()) {
        graphic->SetVerticesDirty();
    }
}

} // namespace Platform

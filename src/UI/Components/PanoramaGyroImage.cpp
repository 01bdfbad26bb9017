/*
 * Turns a panorama with the device by passing the gyroscope's attitude to the graphic's material
 * as a view rotation. Field of view and aspect are written at start and whenever they are set, the
 * rotation on every frame. All writes go through MaterialOrNull and are skipped while there is no
 * material.
 */
#include "UI/Components/PanoramaGyroImage.h"

#include "Platform/Device/Gyroscope.h"
#include "Platform/Graphics/Material.h"
#include "Platform/Graphics/Panorama.h"

#include <numbers>

namespace Companion {

void PanoramaGyroImage::SetFov(float fov) {
    // Stored even without a material, so a value set early still reaches it in Start.
    _fov = fov;
    if (Platform::Material* material = MaterialOrNull()) {
        material->SetFloat(_fovParameterName, _fov);
    }
}

void PanoramaGyroImage::SetAspect(float aspect) {
    _aspect = aspect;
    if (Platform::Material* material = MaterialOrNull()) {
        material->SetFloat(_aspectParameterName, _aspect);
    }
}

Platform::Material* PanoramaGyroImage::MaterialOrNull() const {
    const Platform::Graphic* graphic = _graphic.Get();
    return graphic != nullptr ? graphic->MaterialForRendering() : nullptr;
}

void PanoramaGyroImage::Start() {
    if (Platform::Material* material = MaterialOrNull()) {
        material->SetFloat(_fovParameterName, _fov);
        material->SetFloat(_aspectParameterName, _aspect);
    }
}

void PanoramaGyroImage::Update() {
    Platform::Material* material = MaterialOrNull();
    if (material == nullptr) {
        return;
    }
    // Checked on every frame, so the sensor is switched on again if something else turned it off.
    if (!Platform::Gyroscope::Enabled()) {
        Platform::Gyroscope::SetEnabled(true);
    }
    if (!Platform::Gyroscope::AttitudeSensorEnabled()) {
        Platform::Gyroscope::SetAttitudeSensorEnabled(true);
    }
    // The initial rotation is kept in degrees and FromEuler is given radians: 90 becomes pi / 2.
    const glm::quat initial =
        Platform::Panorama::FromEuler(_initialRotation * std::numbers::pi_v<float> / 180.0F);
    const glm::quat rotation =
        ViewRotation(initial, Platform::Gyroscope::Attitude(), Platform::Screen::Orientation());
    // Packed as x, y, z, w, whereas the glm::quat constructor in ViewRotation takes w first.
    material->SetVector(_viewRotationParameterName,
                        glm::vec4(rotation.x, rotation.y, rotation.z, rotation.w));
}

// Depends on its arguments alone. The product applies from right to left: the converted attitude,
// then the correction for how the screen is held, then the initial rotation.
glm::quat PanoramaGyroImage::ViewRotation(const glm::quat& initial, const glm::quat& attitude,
                                          Platform::ScreenOrientation orientation) {
    constexpr float Pi = std::numbers::pi_v<float>;
    float roll = 0;
    switch (orientation) {
    case Platform::ScreenOrientation::PortraitUpsideDown:
        roll = Pi;
        break;
    case Platform::ScreenOrientation::LandscapeLeft:
        roll = -Pi / 2;
        break;
    case Platform::ScreenOrientation::LandscapeRight:
        roll = Pi / 2;
        break;
    // Portrait and any other orientation need no roll.
    default:
        break;
    }
    const glm::quat correction = Platform::Panorama::FromEuler({Pi / 2, 0, roll});
    // The sensor's frame is right-handed, the view's left-handed.
    const glm::quat turned(-attitude.w, attitude.x, attitude.y, -attitude.z);
    return initial * correction * turned;
}

} // namespace Companion

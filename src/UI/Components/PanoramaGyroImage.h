#pragma once

// Drives the panorama material of a graphic (Graphics/Panorama.h): field
// of view and aspect at start and on change, and every frame a view
// rotation that follows the phone's attitude, so turning the phone looks
// around the picture. Without a graphic, or while the graphic has no
// material, nothing is written. A desktop reports the identity attitude
// (lying flat), which looks straight down; an initial rotation of
// (-90, 0, 0) turns that view to the horizon. Main thread only.

#include "Platform/Device/Screen.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Ref.h"
#include "Platform/UI/Graphic.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>

namespace Companion {

class PanoramaGyroImage : public Platform::Component {
public:
    // Authored values.
    void SetGraphic(Platform::Ref<Platform::Graphic> graphic) { _graphic = std::move(graphic); }
    void SetFovParameterName(std::string name) { _fovParameterName = std::move(name); }
    void SetAspectParameterName(std::string name) { _aspectParameterName = std::move(name); }
    void SetViewRotationParameterName(std::string name) { _viewRotationParameterName = std::move(name); }

    float Fov() const { return _fov; }
    // Stores the value and writes it to the material at once.
    void SetFov(float fov);
    float Aspect() const { return _aspect; }
    void SetAspect(float aspect);
    // Euler angles in degrees, used from the next frame on.
    glm::vec3 InitialRotation() const { return _initialRotation; }
    void SetInitialRotation(glm::vec3 degrees) { _initialRotation = degrees; }

    // q0 × c × a': the initial rotation, the screen's correction for
    // `orientation`, and the attitude turned into the view's frame.
    static glm::quat ViewRotation(const glm::quat& initial, const glm::quat& attitude,
                                  Platform::ScreenOrientation orientation);

protected:
    void Start() override;
    void Update() override;

private:
    Platform::Material* MaterialOrNull() const;

    Platform::Ref<Platform::Graphic> _graphic;
    float _fov = 60;
    std::string _fovParameterName = "_FOV";
    float _aspect = 1;
    std::string _aspectParameterName = "_Aspect";
    glm::vec3 _initialRotation{0.0F};
    std::string _viewRotationParameterName = "_ViewRotation";
};

} // namespace Companion

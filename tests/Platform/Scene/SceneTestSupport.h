/*
 * Gives the scene tests a component that logs its lifecycle calls and a fixture with a scene
 * manager and one scene. All recorders made by Record share the fixture's journal, so the entries
 * show the order across components and objects. Take empties the journal, so each call covers just
 * the time since the last one.
 */
#pragma once

#include "Platform/Scene/Component.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneManager.h"
#include "Support/PlayerLoopFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace Testing {

using Journal = std::vector<std::string>;

// Writes "<label>.<call>" for every lifecycle call into a shared journal.
class Recorder : public Platform::Component {
public:
    Recorder(std::shared_ptr<Journal> journal, std::string label)
        : _journal(std::move(journal)), _label(std::move(label)) {}

    std::function<void()> OnUpdate;

protected:
    void Awake() override { Write("Awake"); }
    void OnEnable() override { Write("OnEnable"); }
    void Start() override { Write("Start"); }
    void Update() override {
        // Written before the callback runs, so the entry is there even if the callback throws.
        Write("Update");
        if (OnUpdate) {
            OnUpdate();
        }
    }
    void LateUpdate() override { Write("LateUpdate"); }
    void OnDisable() override { Write("OnDisable"); }
    void OnDestroy() override { Write("OnDestroy"); }

private:
    void Write(const char* call) { _journal->push_back(_label + "." + call); }

    std::shared_ptr<Journal> _journal;
    std::string _label;
};

class SceneFixture : public PlayerLoopFixture {
protected:
    // Returns what was written since the last call.
    Journal Take() { return std::exchange(*_journal, {}); }
    Recorder& Record(Platform::GameObject& object, const std::string& label) {
        return object.AddComponent<Recorder>(_journal, label);
    }

    // The order of these members matters: the scene is created by the manager, which must
    // therefore be declared first.
    std::shared_ptr<Journal> _journal = std::make_shared<Journal>();
    Platform::SceneManager _scenes{Loop()};
    Platform::Scene& _scene = _scenes.CreateScene("Main");
};

} // namespace Testing

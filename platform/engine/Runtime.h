#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/engine/FastCast.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/System.h"

namespace engine {

struct RoutineTask {
    enum class Wait { None, NextFrame, EndOfFrame, FixedStep, Seconds, RealSeconds, Until };
    RoutineId id = 0;
    Component* owner = nullptr;
    std::shared_ptr<bool> ownerAlive;
    Routine::Handle root;  // null once the routine has ended and its frame is gone
    Routine::Handle leaf;  // the innermost routine of the chain: the one running or waiting
    Wait wait = Wait::None;
    double deadline = 0;
    std::function<bool()> until;
    uint64_t setSerial = 0;
    int64_t setFrame = 0;
    bool running = false;
    bool stopRequested = false;
    bool done = false;
};

// The engine's world: every object, the clock, the timed routines, the scenes and the frame
// systems. One runtime is current at a time (the game has one; each test makes its own).
//
// One frame (Frame):
//   1. systems' OnInput (pointer events are dispatched here)
//   2. zero or more fixed steps of FixedDeltaTime of scaled time, each: FixedUpdate of every
//      component, systems' OnFixedStep (simulation, trigger and collision callbacks), routines
//      waiting for FixedStep
//   3. start pass: Start of every component that has not started
//   4. Update of every component (components made during a frame join the per-frame lists at
//      the start of the next frame, or right after the start pass; lower ExecutionOrder first)
//   5. routines waiting for NextFrame, Seconds, RealSeconds or Until
//   6. systems' OnPostUpdate (animation state machines advance, clip events fire)
//   7. LateUpdate of every component
//   8. systems' OnRender
//   9. routines waiting for EndOfFrame
//  10. deferred destroys; the memory of every object destroyed during the frame is freed here,
//      never while the frame's lists are walked or a routine is running
//  11. a requested scene load
//
// A routine ends as the component it was started on (or whose member it is) dies, whichever way
// it dies: its frame is destroyed before the component's memory is. A routine that is running
// when that happens goes on to its next wait and ends there.
class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool HasCurrent();

    // --- frames and time -----------------------------------------------------------------
    void Frame(float realDeltaSeconds);
    void Frames(int count, float realDeltaSeconds = 1.0f / 60.0f);

    struct Clock {
        double time = 0;          // scaled seconds since start
        double unscaledTime = 0;  // real seconds since start
        double fixedTime = 0;
        float deltaTime = 0;
        float unscaledDeltaTime = 0;
        float timeScale = 1;
        float fixedDeltaTime = 0.02f;
        float maximumDeltaTime = 1.0f / 3.0f;
        int64_t frameCount = 0;
        bool inFixedStep = false;
        double fixedAccumulator = 0;
        int targetFrameRate = -1;
    };
    Clock& GetClock() { return clock_; }
    const Clock& GetClock() const { return clock_; }

    // --- objects -------------------------------------------------------------------------
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    // Deferred to the end of the frame (or `delay` scaled seconds later).
    void Destroy(Object* obj, float delay = 0.0f);
    // Destroyed at once (callbacks run, refs read null); the memory goes at the next safe point.
    void DestroyImmediate(Object* obj);
    void DontDestroyOnLoad(GameObject* go);
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }
    std::vector<GameObject*> RootObjects() const;
    GameObject* Find(std::string_view name) const;  // active objects only
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    // While a build scope is open (a template or a scene being built) new components are not
    // woken; when the outermost scope closes they get Awake and OnEnable in creation order.
    class BuildScope {
    public:
        BuildScope();
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
    };

    // --- frame systems -------------------------------------------------------------------
    template <class T, class... Args>
    T* AddSystem(Args&&... args);
    template <class T>
    T* GetSystem() const;
    template <class T>
    T* EnsureSystem();

    // --- scenes --------------------------------------------------------------------------
    using SceneBuilder = std::function<void()>;
    void RegisterScene(std::string name, int index, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    // Requests a load at the end of the current frame. False (with an error line) when no
    // scene has that name.
    bool LoadScene(std::string_view name);
    bool LoadScene(int index);
    // Loads at once; for boot and tests, never from inside a frame.
    bool LoadSceneNow(std::string_view name);
    const std::string& ActiveSceneName() const { return activeScene_; }
    int ActiveSceneIndex() const { return activeSceneIndex_; }
    // Called when a scene starts loading: the old scene is gone, the new one not yet built.
    int AddSceneLoadedListener(std::function<void(const std::string&)> fn);
    void RemoveSceneLoadedListener(int id);

    // --- timed routines ------------------------------------------------------------------
    RoutineId StartRoutine(Component* owner, Routine routine);
    void StopRoutine(RoutineId id);
    void StopRoutines(const Component* owner);
    int ActiveRoutineCount() const;

    // Used by the routine promise.
    void SetWait(RoutineTask* task, Routine::Handle leaf, RoutineTask::Wait wait,
                 double deadline = 0, std::function<bool()> until = {});

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    // While one is held no destroyed object's memory is freed and no routine task is dropped:
    // held around every walk of the engine's lists that calls game code, and around game code.
    class Hold {
    public:
        explicit Hold(Runtime& rt) : rt_(rt) { ++rt_.holds_; }
        ~Hold() { --rt_.holds_; }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        Runtime& rt_;
    };

    void OnComponentAttached(Component* c);
    void ActivateComponent(Component* c);
    void CallOnEnable(Component* c);
    void CallOnDisable(Component* c);
    void OnHierarchyActiveChanged(GameObject* go, bool active);
    void MarkDestroyPending(GameObject* go);
    void DestroyNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void ProcessDestroys();
    void ProcessDelayedDestroys();
    void Reclaim();  // frees destroyed objects and drops ended routines, unless held
    void NoteForReclaim(GameObject* go);
    void DoLoadScene(const std::string& name);
    void RunFramePhases(float realDeltaSeconds);
    void FixedStep();
    void RunStartPass();
    void RunRoutines(RoutineTask::Wait phase);
    void Resume(RoutineTask* task);
    void EndRoutine(RoutineTask* task);
    void EndRoutinesOf(const Component* c);  // started on it or bound to it
    static bool BoundTo(const RoutineTask& task, const Component* c);
    void CompactLists();
    void MergePendingUpdates();
    template <class F>
    void Invoke(Component* c, const char* what, F&& f);

    Clock clock_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> updateList_;      // by execution order, then creation
    std::vector<Component*> pendingUpdates_;  // join updateList_ between the phases of a frame
    std::vector<Component*> startQueue_;
    std::vector<Component*> pendingAwake_;
    std::vector<std::vector<Component*>*> waking_;  // lists being woken by closing scopes
    int buildDepth_ = 0;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    struct DelayedDestroy {
        Object* obj;
        std::shared_ptr<bool> alive;
        double at;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    // Objects that lost a component or died since the last reclaim (repeats allowed): the
    // reclaim looks only at them instead of at every component of every object.
    std::vector<GameObject*> toReclaim_;
    uint64_t nextObjectSerial_ = 1;
    int holds_ = 0;

    std::vector<std::unique_ptr<RoutineTask>> routines_;
    RoutineId nextRoutineId_ = 1;
    uint64_t phaseSerial_ = 1;

    std::vector<std::pair<std::type_index, std::unique_ptr<System>>> systems_;
    // What GetSystem found for each type asked for: systems are only ever added, so the first
    // system of a type stays the first. Frame code asks for the UI's and the renderer's systems
    // many times a frame.
    mutable std::vector<std::pair<const std::type_info*, void*>> foundSystems_;

    struct SceneEntry {
        int index;
        SceneBuilder builder;
    };
    std::map<std::string, SceneEntry, std::less<>> scenes_;
    std::string activeScene_;
    int activeSceneIndex_ = -1;
    std::string pendingScene_;
    std::map<int, std::function<void(const std::string&)>> sceneListeners_;
    int nextListenerId_ = 1;

    Runtime* previous_ = nullptr;
};

template <class T, class... Args>
T* Runtime::AddSystem(Args&&... args) {
    auto sys = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = sys.get();
    systems_.emplace_back(std::type_index(typeid(T)), std::move(sys));
    return raw;
}

template <class T>
T* Runtime::GetSystem() const {
    const std::type_info* asked = &typeid(T);
    for (const auto& [type, found] : foundSystems_)
        if (type == asked) return static_cast<T*>(found);
    for (const auto& [type, sys] : systems_)
        if (auto* t = FastCast<T>(sys.get())) {
            foundSystems_.emplace_back(asked, static_cast<void*>(t));
            return t;
        }
    return nullptr;
}

template <class T>
T* Runtime::EnsureSystem() {
    if (T* t = GetSystem<T>()) return t;
    return AddSystem<T>();
}

template <class T>
T* Runtime::FindObjectOfType(bool includeInactive) const {
    for (const auto& go : objects_) {
        if (go->destroyPending_ || (!includeInactive && !go->ActiveInHierarchy())) continue;
        if (T* c = go->GetComponent<T>()) return c;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Runtime::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (const auto& go : objects_) {
        if (go->destroyPending_ || (!includeInactive && !go->ActiveInHierarchy())) continue;
        for (T* c : go->GetComponents<T>())
            out.push_back(c);
    }
    return out;
}

// Free-function shortcuts on the current runtime.
inline void Destroy(Object* obj, float delay = 0.0f) {
    Runtime::Current().Destroy(obj, delay);
}
inline void DestroyImmediate(Object* obj) {
    Runtime::Current().DestroyImmediate(obj);
}
inline void DontDestroyOnLoad(GameObject* go) {
    Runtime::Current().DontDestroyOnLoad(go);
}

}  // namespace engine

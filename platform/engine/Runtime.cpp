/*
 * Drives components, scenes and timed routines frame by frame. RunFramePhases advances the clock,
 * then runs input, fixed steps, Start, Update, routines, LateUpdate, rendering and the queued
 * destroys in a set order. Destroying has two stages: callbacks run and objects are marked first,
 * and Reclaim frees the memory later, once no Hold is left. Until then dead entries in the lists
 * are set to null instead of erased, so loops that walk by index stay valid while callbacks add or
 * destroy things.
 */
#include "platform/engine/Runtime.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <utility>

#include "platform/engine/Log.h"

namespace engine {

namespace {
Runtime* g_current = nullptr;

std::string TypeName(const Component* c) {
    int status = 0;
    const char* mangled = typeid(*c).name();
    char* d = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string out = status == 0 && d ? d : mangled;
    std::free(d);
    return out;
}
}  // namespace

// Runs one callback of game code. The hold keeps Reclaim from freeing c before the callback
// returns, even if it destroys its own component, and a std::exception is logged here so the rest
// of the phase still runs.
template <class F>
void Runtime::Invoke(Component* c, const char* what, F&& f) {
    Hold hold(*this);
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error("Exception in " + TypeName(c) + "." + what + ": " + e.what());
    }
}

// Runtimes nest: a new one becomes current and remembers the one before, so they must be destroyed
// in reverse order of creation for g_current to be restored correctly.
Runtime::Runtime() : previous_(g_current) {
    g_current = this;
}

Runtime::~Runtime() {
    // Tear everything down with the usual callbacks, children before parents. Routines go
    // first, while everything their frames refer to is still there.
    Hold hold(*this);
    for (size_t i = 0; i < routines_.size(); ++i)
        EndRoutine(routines_[i].get());
    for (GameObject* go : RootObjects()) {
        MarkDestroyPending(go);
        DestroyNow(go);
    }
    ProcessDestroys();
    for (size_t i = 0; i < routines_.size(); ++i)  // started by the destroy callbacks
        EndRoutine(routines_[i].get());
    routines_.clear();
    // Objects go before the systems, so component destructors run while the systems still exist.
    objects_.clear();
    foundSystems_.clear();
    systems_.clear();
    g_current = previous_;
}

Runtime& Runtime::Current() {
    if (!g_current) throw std::logic_error("no engine runtime is running");
    return *g_current;
}

bool Runtime::HasCurrent() {
    return g_current != nullptr;
}

// --- objects -----------------------------------------------------------------------------

GameObject* Runtime::CreateGameObject(std::string name, Transform* parent) {
    auto go = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* raw = go.get();
    raw->sceneIndex_ = activeSceneIndex_;
    raw->serial_ = nextObjectSerial_++;
    objects_.push_back(std::move(go));
    auto t = std::unique_ptr<Transform>(new Transform());
    raw->transform_ = t.get();
    t->gameObject_ = raw;
    t->awoken_ = true;
    t->started_ = true;
    raw->components_.push_back(std::move(t));
    if (parent) {
        raw->transform_->SetParent(parent, false);
    }
    return raw;
}

// Decides when a new component wakes: at once if its object is active, when the outermost
// BuildScope closes if one is open, or else on the object's later activation through
// OnHierarchyActiveChanged.
void Runtime::OnComponentAttached(Component* c) {
    GameObject* go = c->gameObject_;
    if (go->destroying_ || go->IsDestroyed()) {
        // dead on arrival: it is never woken and goes with its object
        c->destroyPending_ = true;
        c->MarkDestroyed();
        NoteForReclaim(go);
        return;
    }
    if (c->WantsFrameCallbacks()) pendingUpdates_.push_back(c);
    if (buildDepth_ > 0) {
        pendingAwake_.push_back(c);
        return;
    }
    if (c->gameObject_->ActiveInHierarchy()) ActivateComponent(c);
}

// Awake runs once, even on a disabled component. The conditions for OnEnable are read after it,
// because Awake may disable or destroy the component or deactivate its object.
void Runtime::ActivateComponent(Component* c) {
    if (!c->awoken_) {
        c->awoken_ = true;
        Invoke(c, "Awake", [&] { c->Awake(); });
    }
    if (c->enabled_ && !c->destroyPending_ && c->gameObject_->ActiveInHierarchy()) CallOnEnable(c);
}

// enabledCalled_ pairs OnEnable with OnDisable: neither runs twice in a row. Start is only queued
// here, and startQueued_ keeps a component that is toggled before its Start from being queued
// twice.
void Runtime::CallOnEnable(Component* c) {
    if (c->enabledCalled_) return;
    c->enabledCalled_ = true;
    if (!c->started_ && !c->startQueued_) {
        c->startQueued_ = true;
        startQueue_.push_back(c);
    }
    Invoke(c, "OnEnable", [&] { c->OnEnable(); });
}

void Runtime::CallOnDisable(Component* c) {
    if (!c->enabledCalled_) return;
    c->enabledCalled_ = false;
    Invoke(c, "OnDisable", [&] { c->OnDisable(); });
}

void Runtime::OnHierarchyActiveChanged(GameObject* go, bool active) {
    // only those there now: a callback may add more (those are handled by OnComponentAttached),
    // at the end; none goes before the next reclaim
    const size_t count = go->components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = go->components_[i].get();
        if (c == go->transform_ || c->destroyPending_) continue;
        if (active) {
            if (buildDepth_ > 0 && !c->awoken_ &&
                std::find(pendingAwake_.begin(), pendingAwake_.end(), c) != pendingAwake_.end())
                continue;  // woken when the build scope closes
            ActivateComponent(c);
        } else {
            if (c->awoken_) CallOnDisable(c);
            StopRoutines(c);
        }
    }
}

// While a scope is open, Awake is put off so a whole tree can be built before its code runs.
// Scopes nest: only the close of the outermost one wakes the components, in the order they were
// attached.
Runtime::BuildScope::BuildScope() {
    ++Runtime::Current().buildDepth_;
}

Runtime::BuildScope::~BuildScope() {
    Runtime& rt = Runtime::Current();
    if (--rt.buildDepth_ > 0) return;
    // Taken out first: an Awake may build a template of its own, with its own scope.
    std::vector<Component*> pending = std::move(rt.pendingAwake_);
    rt.pendingAwake_.clear();
    // DestroyComponentNow reaches this local list through waking_ and nulls entries destroyed by
    // an earlier Awake, so the loop doesn't touch freed components.
    rt.waking_.push_back(&pending);
    for (size_t i = 0; i < pending.size(); ++i) {
        Component* c = pending[i];
        if (!c || c->destroyPending_ || c->IsDestroyed()) continue;
        if (c->gameObject_->ActiveInHierarchy()) rt.ActivateComponent(c);
    }
    rt.waking_.pop_back();
}

// Marks the whole subtree at once, though its callbacks run later. Find and the tag search skip
// marked objects from now on.
void Runtime::MarkDestroyPending(GameObject* go) {
    go->destroyPending_ = true;
    for (auto& c : go->components_)
        c->destroyPending_ = true;
    for (Transform* child : go->transform_->Children())
        MarkDestroyPending(child->gameObject());
}

// Without a delay the target is marked now and queued for ProcessDestroys; a delayed one stays
// unmarked until it is due. The deadline is in scaled time: at time 5, a delay of 2 gives 7.
void Runtime::Destroy(Object* obj, float delay) {
    if (!obj || obj->IsDestroyed()) return;
    if (delay > 0.0f) {
        delayedDestroys_.push_back({obj, obj->AliveToken(), clock_.time + delay});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        if (go->destroyPending_) return;
        MarkDestroyPending(go);
        destroyQueue_.push_back(go);
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        if (c == c->gameObject_->transform_) {
            Log::Error("A transform can't be destroyed; destroy its game object");
            return;
        }
        if (c->destroyPending_) return;
        c->destroyPending_ = true;
        componentDestroyQueue_.push_back(c);
    }
}

// Runs the destroy callbacks before returning, along with those already queued. Called under an
// outer hold, as from a callback, it leaves the memory to a later Reclaim.
void Runtime::DestroyImmediate(Object* obj) {
    if (!obj || obj->IsDestroyed()) return;
    {
        Hold hold(*this);
        if (auto* go = dynamic_cast<GameObject*>(obj)) {
            MarkDestroyPending(go);
            DestroyNow(go);
        } else if (auto* c = dynamic_cast<Component*>(obj)) {
            if (c == c->gameObject_->transform_) return;
            c->destroyPending_ = true;
            DestroyComponentNow(c);
        }
        ProcessDestroys();
    }
    Reclaim();
}

// Routines end first, while the component is intact, then OnDisable and OnDestroy run if it was
// ever awoken. destroying_ stops a second entry from those callbacks, and makes StartRoutine
// refuse the component as an owner.
void Runtime::DestroyComponentNow(Component* c) {
    if (c->IsDestroyed() || c->destroying_) return;
    Hold hold(*this);
    c->destroying_ = true;
    EndRoutinesOf(c);
    if (c->awoken_) {
        CallOnDisable(c);
        Invoke(c, "OnDestroy", [&] { c->OnDestroy(); });
    }
    c->MarkDestroyed();
    EndRoutinesOf(c);  // bound to it by a routine the callbacks started elsewhere
    // Slots are nulled, not erased, because a frame loop or a closing BuildScope may be walking
    // these lists by index.
    if (c->updateIndex_ >= 0) updateList_[c->updateIndex_] = nullptr;
    for (auto& p : pendingUpdates_)
        if (p == c) p = nullptr;
    for (auto& s : startQueue_)
        if (s == c) s = nullptr;
    for (auto& s : pendingAwake_)
        if (s == c) s = nullptr;
    for (auto* list : waking_)
        for (auto& s : *list)
            if (s == c) s = nullptr;
    NoteForReclaim(c->gameObject_);
}

// Ends a whole subtree. The transform is left to the end because the search for children needs it,
// and it gets no callbacks. Pointers stay valid until Reclaim frees them.
void Runtime::DestroyNow(GameObject* go) {
    if (go->IsDestroyed() || go->destroying_) return;
    Hold hold(*this);
    go->destroying_ = true;
    auto destroyChildren = [&] {
        // one at a time: a destroy callback may add, move or destroy children
        for (;;) {
            GameObject* next = nullptr;
            for (Transform* child : go->transform_->Children())
                if (!child->gameObject()->destroying_ && !child->gameObject()->IsDestroyed()) {
                    next = child->gameObject();
                    break;
                }
            if (!next) return;
            DestroyNow(next);
        }
    };
    // children first, so a parent's OnDestroy sees its children gone
    destroyChildren();
    // index loop: an OnDestroy may add components to this object
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (c != go->transform_) DestroyComponentNow(c);
    }
    destroyChildren();  // made by the callbacks above
    if (Transform* p = go->transform_->Parent()) p->RemoveChild(go->transform_);
    go->transform_->parent_ = nullptr;
    go->transform_->MarkDestroyed();
    go->MarkDestroyed();
    NoteForReclaim(go);
}

// Entries due now are moved out before they are handled. The 1e-9 margin lets a deadline that
// rounding put just above the current time count as reached.
void Runtime::ProcessDelayedDestroys() {
    if (delayedDestroys_.empty()) return;
    std::vector<DelayedDestroy> due;
    auto it = std::partition(delayedDestroys_.begin(), delayedDestroys_.end(),
                             [&](const DelayedDestroy& d) { return d.at > clock_.time + 1e-9; });
    due.assign(it, delayedDestroys_.end());
    delayedDestroys_.erase(it, delayedDestroys_.end());
    // The target may have died since; its token is then false and obj must not be touched.
    for (auto& d : due)
        if (*d.alive) Destroy(d.obj);
}

// Each round takes both queues out before working on them, so a Destroy made by a callback lands
// in a fresh queue and is handled by the next round.
void Runtime::ProcessDestroys() {
    Hold hold(*this);
    // a destroy callback may destroy more: loop until quiet
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        auto comps = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (Component* c : comps)
            DestroyComponentNow(c);
        auto objs = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (GameObject* go : objs)
            DestroyNow(go);
    }
}

void Runtime::NoteForReclaim(GameObject* go) {
    toReclaim_.push_back(go);
}

// Frees what was marked destroyed, unless a hold exists: then a callback or frame loop may still
// use the pointers, and the notes stay in toReclaim_ for a later call.
void Runtime::Reclaim() {
    if (holds_ > 0) return;
    Hold hold(*this);  // component destructors are game code
    // ended routines: their frames are gone already
    std::erase_if(routines_, [](const auto& t) { return !t->root && !t->running; });
    if (toReclaim_.empty()) return;
    // Taken out first: a destructor may destroy more, which waits for the next reclaim.
    std::vector<GameObject*> noted = std::move(toReclaim_);
    toReclaim_.clear();
    // In the order of objects_ (creation order), as a walk over all of them would go: the
    // destructors run in the same order as ever.
    std::sort(noted.begin(), noted.end(),
              [](const GameObject* a, const GameObject* b) { return a->serial_ < b->serial_; });
    // An object can be noted for itself and again for each destroyed component; equal serials mean
    // the same object, so duplicates are neighbours after the sort.
    noted.erase(std::unique(noted.begin(), noted.end()), noted.end());
    std::vector<GameObject*> dead;
    for (GameObject* go : noted) {
        auto& comps = go->components_;
        comps.erase(std::remove_if(comps.begin(), comps.end(),
                                   [&](const std::unique_ptr<Component>& c) {
                                       return c.get() != go->transform_ && c->IsDestroyed();
                                   }),
                    comps.end());
        if (go->IsDestroyed()) dead.push_back(go);
    }
    if (!dead.empty()) {
        // dead is in the order of objects_, so one pass matches it up without touching the
        // living objects
        size_t next = 0;
        objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                      [&](const std::unique_ptr<GameObject>& g) {
                                          if (next == dead.size() || g.get() != dead[next])
                                              return false;
                                          ++next;
                                          return true;
                                      }),
                       objects_.end());
    }
    CompactLists();
}

// Moves new components into updateList_, sorted by ExecutionOrder. Equal orders keep their arrival
// order: adding 0 to [-5, 0, 10] places it between 0 and 10. CompactLists runs first since the
// comparison can't take null entries.
void Runtime::MergePendingUpdates() {
    if (pendingUpdates_.empty()) return;
    // Never called while a per-frame loop walks updateList_.
    CompactLists();
    auto byOrder = [](const Component* a, const Component* b) {
        return a->ExecutionOrder() < b->ExecutionOrder();
    };
    for (Component* c : pendingUpdates_) {
        if (!c || c->IsDestroyed()) continue;
        auto at = std::upper_bound(updateList_.begin(), updateList_.end(), c, byOrder);
        updateList_.insert(at, c);
    }
    pendingUpdates_.clear();
    for (size_t i = 0; i < updateList_.size(); ++i)
        if (updateList_[i]) updateList_[i]->updateIndex_ = static_cast<int>(i);
}

// Drops the null slots, which renumbers the entries, so it must not run while a loop walks either
// list. updateIndex_ has to follow, or DestroyComponentNow would null the wrong slot.
void Runtime::CompactLists() {
    updateList_.erase(std::remove(updateList_.begin(), updateList_.end(), nullptr),
                      updateList_.end());
    for (size_t i = 0; i < updateList_.size(); ++i)
        updateList_[i]->updateIndex_ = static_cast<int>(i);
    startQueue_.erase(std::remove(startQueue_.begin(), startQueue_.end(), nullptr),
                      startQueue_.end());
}

// DoLoadScene looks at this flag on root objects only, so the mark goes on the root and keeps the
// whole tree.
void Runtime::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    Transform* root = go->transform_->Root();
    root->gameObject()->dontDestroyOnLoad_ = true;
}

std::vector<GameObject*> Runtime::RootObjects() const {
    std::vector<GameObject*> out;
    for (const auto& go : objects_)
        if (!go->IsDestroyed() && !go->transform_->Parent()) out.push_back(go.get());
    return out;
}

GameObject* Runtime::Find(std::string_view name) const {
    for (const auto& go : objects_)
        if (!go->destroyPending_ && go->ActiveInHierarchy() && go->Name() == name) return go.get();
    return nullptr;
}

std::vector<GameObject*> Runtime::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& go : objects_)
        if (!go->destroyPending_ && go->ActiveInHierarchy() && go->Tag() == tag)
            out.push_back(go.get());
    return out;
}

// --- frames ------------------------------------------------------------------------------

void Runtime::Frames(int count, float dt) {
    for (int i = 0; i < count; ++i)
        Frame(dt);
}

// Reclaim and a scene change wait until the phases and their hold are over. A scene asked for
// while DoLoadScene runs loads at the end of the next frame.
void Runtime::Frame(float realDelta) {
    RunFramePhases(realDelta);
    Reclaim();
    if (!pendingScene_.empty()) {
        std::string name = std::move(pendingScene_);
        pendingScene_.clear();
        DoLoadScene(name);
    }
}

void Runtime::RunFramePhases(float realDelta) {
    Hold hold(*this);
    if (realDelta < 0) realDelta = 0;
    ++clock_.frameCount;
    clock_.unscaledDeltaTime = realDelta;
    clock_.unscaledTime += realDelta;
    // The cap limits how far one slow frame moves scaled time: with a maximum of 0.1 and a scale
    // of 2, a real delta of 0.5 gives 0.2. Unscaled time takes the full 0.5.
    clock_.deltaTime = std::min(realDelta, clock_.maximumDeltaTime) * clock_.timeScale;
    clock_.time += clock_.deltaTime;

    for (size_t si = 0; si < systems_.size(); ++si)
        systems_[si].second->OnInput();

    MergePendingUpdates();

    // Fixed steps catch the physics clock up with scaled time.
    clock_.fixedAccumulator += clock_.deltaTime;
    const double step = clock_.fixedDeltaTime;
    // A step of 0.02 with 0.06 accumulated runs three times; the 1e-7 margin keeps rounding from
    // losing the third. A step of zero or less would never use up the accumulator, so the loop is
    // skipped.
    while (step > 0 && clock_.fixedAccumulator + 1e-7 >= step) {
        clock_.fixedAccumulator -= step;
        FixedStep();
    }

    RunStartPass();
    // Merges again so components made in the fixed steps or in a Start can get their first Update
    // this frame.
    MergePendingUpdates();

    // updateList_ doesn't grow during the loop: components made by an Update wait in
    // pendingUpdates_ for the next frame.
    size_t n = updateList_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = updateList_[i];
        if (c && c->started_ && c->enabled_ && !c->IsDestroyed() &&
            c->gameObject_->ActiveInHierarchy())
            Invoke(c, "Update", [&] { c->Update(); });
    }

    RunRoutines(RoutineTask::Wait::NextFrame);

    for (size_t si = 0; si < systems_.size(); ++si)
        systems_[si].second->OnPostUpdate();

    n = updateList_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = updateList_[i];
        if (c && c->started_ && c->enabled_ && !c->IsDestroyed() &&
            c->gameObject_->ActiveInHierarchy())
            Invoke(c, "LateUpdate", [&] { c->LateUpdate(); });
    }

    for (size_t si = 0; si < systems_.size(); ++si)
        systems_[si].second->OnRender();

    RunRoutines(RoutineTask::Wait::EndOfFrame);

    ProcessDelayedDestroys();
    ProcessDestroys();
}

void Runtime::FixedStep() {
    clock_.inFixedStep = true;
    clock_.fixedTime += clock_.fixedDeltaTime;
    size_t n = updateList_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = updateList_[i];
        if (c && c->started_ && c->enabled_ && !c->IsDestroyed() &&
            c->gameObject_->ActiveInHierarchy())
            Invoke(c, "FixedUpdate", [&] { c->FixedUpdate(); });
    }
    for (size_t si = 0; si < systems_.size(); ++si)
        systems_[si].second->OnFixedStep(clock_.fixedDeltaTime);
    RunRoutines(RoutineTask::Wait::FixedStep);
    clock_.inFixedStep = false;
}

// started_ is set before the call, so Start runs once even if it throws. A disabled or inactive
// component keeps its slot and its startQueued_ mark and is tried again in the next pass.
void Runtime::RunStartPass() {
    // index loop: a Start may create components, which start in this same pass
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i];
        if (!c || c->started_ || c->IsDestroyed()) {
            startQueue_[i] = nullptr;
            continue;
        }
        if (!c->enabled_ || !c->gameObject_->ActiveInHierarchy()) continue;  // waits
        c->started_ = true;
        c->startQueued_ = false;
        startQueue_[i] = nullptr;
        Invoke(c, "Start", [&] { c->Start(); });
    }
    startQueue_.erase(std::remove(startQueue_.begin(), startQueue_.end(), nullptr),
                      startQueue_.end());
}

// --- scenes ------------------------------------------------------------------------------

void Runtime::RegisterScene(std::string name, int index, SceneBuilder builder) {
    scenes_[std::move(name)] = SceneEntry{index, std::move(builder)};
}

bool Runtime::HasScene(std::string_view name) const {
    return scenes_.find(name) != scenes_.end();
}

// Only records the request; Frame carries it out after its phases. A second request before then
// replaces the first.
bool Runtime::LoadScene(std::string_view name) {
    if (!HasScene(name)) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded: no scene of that name");
        return false;
    }
    pendingScene_ = std::string(name);
    return true;
}

bool Runtime::LoadScene(int index) {
    for (auto& [name, entry] : scenes_)
        if (entry.index == index) return LoadScene(name);
    Log::Error("Scene " + std::to_string(index) + " couldn't be loaded: no scene of that index");
    return false;
}

bool Runtime::LoadSceneNow(std::string_view name) {
    if (!HasScene(name)) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded: no scene of that name");
        return false;
    }
    DoLoadScene(std::string(name));
    return true;
}

// Old roots without the keep mark are destroyed first, then systems and listeners are told, then
// the builder runs. With no outer scope open, Awake calls come as the build scope closes, before
// OnSceneLoaded.
void Runtime::DoLoadScene(const std::string& name) {
    auto it = scenes_.find(name);
    if (it == scenes_.end()) return;
    {
        Hold hold(*this);
        for (GameObject* go : RootObjects())
            if (!go->dontDestroyOnLoad_) {
                MarkDestroyPending(go);
                DestroyNow(go);
            }
        ProcessDestroys();
    }
    Reclaim();
    for (size_t si = 0; si < systems_.size(); ++si)
        systems_[si].second->OnSceneUnloaded();
    // Set before the builder runs, because CreateGameObject stamps the index on each new object.
    activeScene_ = name;
    activeSceneIndex_ = it->second.index;
    // Walks a copy, since a listener may add or remove listeners; one removed during the walk
    // still gets this call.
    auto listeners = sceneListeners_;
    for (auto& [id, fn] : listeners)
        fn(name);
    {
        BuildScope scope;
        it->second.builder();
    }
    for (size_t si = 0; si < systems_.size(); ++si)
        systems_[si].second->OnSceneLoaded(name);
}

int Runtime::AddSceneLoadedListener(std::function<void(const std::string&)> fn) {
    int id = nextListenerId_++;
    sceneListeners_.emplace(id, std::move(fn));
    return id;
}

void Runtime::RemoveSceneLoadedListener(int id) {
    sceneListeners_.erase(id);
}

// --- timed routines ----------------------------------------------------------------------

RoutineId Runtime::StartRoutine(Component* owner, Routine routine) {
    if (!routine.Valid()) return 0;
    if (owner && (owner->IsDestroyed() || owner->destroying_)) {
        Log::Warning("Coroutine couldn't be started because the component is being destroyed");
        return 0;
    }
    if (owner && !owner->gameObject_->ActiveInHierarchy()) {
        Log::Warning("Coroutine couldn't be started because the game object is inactive");
        return 0;
    }
    auto task = std::make_unique<RoutineTask>();
    task->id = nextRoutineId_++;
    task->owner = owner;
    if (owner) task->ownerAlive = owner->AliveToken();
    task->root = routine.Release();
    // Awaits in the routine find their task through the promise, so this must be set before the
    // first step.
    task->root.promise().task = task.get();
    task->leaf = task->root;
    RoutineTask* raw = task.get();
    RoutineId id = raw->id;
    routines_.push_back(std::move(task));
    Resume(raw);
    return id;
}

// Called as a co_await is reached. The phase serial and frame number noted here let RunRoutines
// tell a wait set in the current round or frame from an older one.
void Runtime::SetWait(RoutineTask* task, Routine::Handle leaf, RoutineTask::Wait wait,
                      double deadline, std::function<bool()> until) {
    task->leaf = leaf;
    task->wait = wait;
    task->deadline = deadline;
    task->until = std::move(until);
    task->setSerial = phaseSerial_;
    task->setFrame = clock_.frameCount;
}

// Continues the innermost routine. If that one finishes, control passes up to its awaiter before
// resume returns. A failure anywhere in the chain sets done as well, even though the root hasn't
// finished.
void Runtime::Resume(RoutineTask* task) {
    if (task->done || task->stopRequested || task->running || !task->root) return;
    Hold hold(*this);
    task->wait = RoutineTask::Wait::None;
    // A coroutine must not be destroyed while it executes, so while this is set EndRoutine only
    // notes the stop, and the check below carries it out.
    task->running = true;
    task->leaf.resume();
    task->running = false;
    if (task->root.done()) task->done = true;
    // finished, failed, or stopped while it ran (its owner may have died in this step)
    if (task->done || task->stopRequested) EndRoutine(task);
}

void Runtime::EndRoutine(RoutineTask* task) {
    task->stopRequested = true;
    if (task->running || !task->root) return;  // a running one ends when its step returns
    Hold hold(*this);
    // Destroying the outermost frame destroys the awaited routines with it (they are its
    // temporaries). The locals' destructors are game code: the task must look ended first.
    Routine::Handle root = std::exchange(task->root, nullptr);
    task->leaf = nullptr;
    task->wait = RoutineTask::Wait::None;
    std::function<bool()> until = std::move(task->until);
    root.destroy();
}

// Walks from the innermost routine outwards. If A awaits B and B awaits C, the leaf is C and the
// walk goes C, B, A, so a component bound to any of the three matches.
bool Runtime::BoundTo(const RoutineTask& task, const Component* c) {
    if (task.owner == c) return true;
    for (Routine::Handle h = task.leaf; h; h = h.promise().continuation)
        if (h.promise().bound == c) return true;
    return false;
}

void Runtime::EndRoutinesOf(const Component* c) {
    // index loop: ending one runs game code, which may start routines
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineTask* t = routines_[i].get();
        if (t->root && BoundTo(*t, c)) EndRoutine(t);
    }
}

// Resumes the routines whose wait fits this phase. Timed and conditional waits are checked in the
// NextFrame round only, and not in the frame they were set, so Seconds{0} still waits for the next
// frame. EndOfFrame and FixedStep can resume in the same frame.
void Runtime::RunRoutines(RoutineTask::Wait phase) {
    ++phaseSerial_;
    const uint64_t serial = phaseSerial_;
    size_t n = routines_.size();  // routines started now wait for the next round
    for (size_t i = 0; i < n; ++i) {
        RoutineTask* t = routines_[i].get();
        // A wait set during this round carries its serial and is skipped: in round 7 it is stamped
        // 7, and the next round has serial 9, as the counter also moves on at the end.
        if (!t->root || t->done || t->stopRequested || t->running || t->setSerial >= serial)
            continue;
        if (t->ownerAlive && !*t->ownerAlive) {
            EndRoutine(t);
            continue;
        }
        bool due = false;
        const bool laterFrame = clock_.frameCount > t->setFrame;
        switch (t->wait) {
            case RoutineTask::Wait::NextFrame:
                due = phase == RoutineTask::Wait::NextFrame && laterFrame;
                break;
            case RoutineTask::Wait::Seconds:
                // A deadline of 12.5 is met from a time of about 12.499999 on, so rounding doesn't
                // cost an extra frame.
                due = phase == RoutineTask::Wait::NextFrame && laterFrame &&
                      clock_.time + 1e-6 >= t->deadline;
                break;
            case RoutineTask::Wait::RealSeconds:
                due = phase == RoutineTask::Wait::NextFrame && laterFrame &&
                      clock_.unscaledTime + 1e-6 >= t->deadline;
                break;
            case RoutineTask::Wait::Until:
                due = phase == RoutineTask::Wait::NextFrame && laterFrame && t->until && t->until();
                break;
            case RoutineTask::Wait::EndOfFrame:
                due = phase == RoutineTask::Wait::EndOfFrame;
                break;
            case RoutineTask::Wait::FixedStep:
                due = phase == RoutineTask::Wait::FixedStep;
                break;
            case RoutineTask::Wait::None:
                break;
        }
        if (due) Resume(t);
    }
    ++phaseSerial_;
}

// An id that matches no routine has no effect. A routine that stops itself runs on to its next
// suspension before its frame is destroyed.
void Runtime::StopRoutine(RoutineId id) {
    for (size_t i = 0; i < routines_.size(); ++i)
        if (routines_[i]->id == id) EndRoutine(routines_[i].get());
}

// Goes by owner alone, unlike EndRoutinesOf: routines bound to the component but started on
// another one go on when its object is deactivated.
void Runtime::StopRoutines(const Component* owner) {
    for (size_t i = 0; i < routines_.size(); ++i)
        if (routines_[i]->owner == owner && routines_[i]->root) EndRoutine(routines_[i].get());
}

// Ended routines stay in routines_ until Reclaim, so the size of the list could count too many.
int Runtime::ActiveRoutineCount() const {
    int n = 0;
    for (const auto& t : routines_)
        n += t->root && !(t->done || t->stopRequested);
    return n;
}

}  // namespace engine

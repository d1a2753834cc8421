#pragma once
// A frame-driven publish/subscribe hub that is also a lazily created scene singleton, one
// per concrete hub class C (which derives from EventHandlerProxy<C, T>).
//
// Nothing is delivered while an event is raised. Raised events wait in _evtBuffer; at the
// frame end (after-update) the due ones move into their priority queue and the requested
// listener changes are applied; the next frame's update delivers the queues within a
// budget of events and milliseconds per queue. Listener lists therefore never change while
// they are walked, and listeners may raise events and (un)register freely.
#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/core/World.h"
#include "engine/core/WorldInstance.h"
#include "engine/core/WorldStatic.h"
#include "engine/platform/Log.h"
#include "game/framework/ActionBuffer.h"
#include "game/framework/EventBuffering.h"
#include "game/framework/EventCallback.h"
#include "game/framework/EventMessage.h"
#include "game/framework/EventPriority.h"
#include "game/framework/ListenerTable.h"
#include "game/framework/OwningPool.h"
#include "game/framework/RingQueue.h"
#include "game/framework/Stopwatch.h"

namespace Velmora::Orvel::Scripts {

template <class C, class T>
class EventHandlerProxy : public engine::Component {
 public:
  using callback = EventCallback;

  EventHandlerProxy() = default;
  // A copy takes the settings only; listeners and pending events belong to the original.
  EventHandlerProxy(const EventHandlerProxy& o)
      : engine::Component(o), handlePerFrame(o.handlePerFrame), maxHandleTime(o.maxHandleTime) {}

  // The world's singleton, created on first use; nullptr after Dispose. The forms
  // without a world are for callers with none in hand (World::CurrentOrNull).
  static C* instance(engine::World& world) {
    // Every raise comes here: the world's instance slot is one index away.
    if (C* hub = engine::WorldInstance<C>::In(world)) return hub;
    return FindOrCreate(world);
  }
  static C* instance() {
    auto* world = engine::World::CurrentOrNull();
    return world ? instance(*world) : nullptr;
  }

  static void AddListener(engine::World& world, T evt, const callback& callBack) {
    if (auto* hub = instance(world)) hub->On(evt, callBack);
  }
  static void AddListener(T evt, const callback& callBack) {
    if (auto* hub = instance()) hub->On(evt, callBack);
  }
  static void RemoveListener(engine::World& world, T evt, const callback& callBack) {
    if (auto* hub = instance(world)) hub->Off(evt, callBack);
  }
  static void RemoveListener(T evt, const callback& callBack) {
    if (auto* hub = instance()) hub->Off(evt, callBack);
  }
  static void TriggerEvent(engine::World& world, T evt, EventMessagePtr message = nullptr,
                           EventPriority priority = EventPriority::Medium) {
    if (auto* hub = instance(world)) hub->Trigger(evt, std::move(message), priority);
  }
  static void TriggerEvent(T evt, EventMessagePtr message = nullptr, EventPriority priority = EventPriority::Medium) {
    if (auto* hub = instance()) hub->Trigger(evt, std::move(message), priority);
  }
  // The hub stays gone for the rest of the world's life, across scene loads too.
  static void Dispose(engine::World& world) {
    isAlive.In(world) = false;
    if (C* hub = engine::WorldInstance<C>::In(world)) world.Destroy(hub);
    // The hub is destroyed only at the frame's end; it is no longer the instance now.
    engine::WorldInstance<C>::Set(world, nullptr);
  }
  static void Dispose() {
    if (auto* world = engine::World::CurrentOrNull()) Dispose(*world);
  }

  // Acts on the singleton, whatever object it is called on.
  void InvokeTriggerEvent(T evt, float delayTime, EventMessagePtr message,
                          EventPriority priority = EventPriority::Medium) {
    if (auto* hub = instance(world())) hub->InvokeTrigger(evt, delayTime, std::move(message), priority);
  }

  void OnUpdate() override { DispatchPass(); }
  void OnAfterUpdate() override { FrameEndPass(); }

  int handlePerFrame = 100;  // most events one dispatch call takes from one queue
  int maxHandleTime = 15;    // whole milliseconds one dispatch call may use

 protected:
  template <class ins>
  static ins* CreateInstance(engine::World& world) {
    if (!isAlive.In(world)) return nullptr;
    return world.CreateObject(ins::kTypeName)->template AddComponent<ins>();
  }
  template <class ins>
  static ins* CreateInstance() {
    auto* world = engine::World::CurrentOrNull();
    return world ? CreateInstance<ins>(*world) : nullptr;
  }

  void On(T evt, const callback& callBack) {
    if (!callBack) throw std::invalid_argument("准备添加的监听方法为空！");
    _changeBuffer.push(ActionBuffer<T>{evt, callBack, false});
  }
  void Off(T evt, const callback& callBack) {
    if (!callBack) throw std::invalid_argument("准备移除的监听方法为空！");
    _changeBuffer.push(ActionBuffer<T>{evt, callBack, true});
  }
  void Trigger(T evt, EventMessagePtr message, EventPriority priority = EventPriority::Medium) {
    AddBuffer(PopBuffer(evt, 0.0f, std::move(message), priority));
  }
  void InvokeTrigger(T evt, float delayTime, EventMessagePtr message, EventPriority priority = EventPriority::Medium) {
    AddBuffer(PopBuffer(evt, delayTime, std::move(message), priority));
  }

  // True until Dispose; one per world, kept across scene loads.
  static inline engine::WorldStatic<bool> isAlive{true};

 private:
  using Record = EventBuffering<T>;
  using Queue = RingQueue<Record*>;
  using List = std::vector<callback>;

  static C* FindOrCreate(engine::World& world) {
    C* hub = CreateInstance<C>(world);
    engine::WorldInstance<C>::Set(world, hub);
    return hub;
  }

  // Scaled game time as the records store it; comparing in one precision keeps an event
  // raised with no delay due at the very next frame end.
  float Now() {
    if (!_clock) _clock = &world().clock();  // a component never changes worlds
    return static_cast<float>(_clock->time());
  }

  List* GetEventMonitorList(T evt, bool autoCreate = true) {
    if (!autoCreate) return _dict.Find(evt);
    return &_dict.GetOrCreate(evt);
  }

  Record* PopBuffer(T evt, float delay, EventMessagePtr message, EventPriority priority) {
    Record* r = _bufferPool.Pop();
    r->evt = evt;
    r->invokeTime = Now() + delay;
    r->message = std::move(message);
    r->priority = priority;
    return r;
  }

  void AddBuffer(Record* buffering) {
    if (buffering->pending) {
      engine::Log::Warning("事件缓冲重复添加：" + buffering->ToString());
      return;
    }
    buffering->pending = true;
    _evtBuffer.push_back(buffering);
  }

  static void AddTriggerToCache(Record* evt, Queue& queue) {
    if (evt->queued) return;
    evt->queued = true;
    queue.push(evt);
  }

  Queue* QueueOf(EventPriority priority) {
    switch (priority) {
      case EventPriority::High: return &_highCache;
      case EventPriority::Medium: return &_mediumCache;
      case EventPriority::Low: return &_lowCache;
    }
    return nullptr;
  }

  void Recycle(Record* r) {
    r->message.reset();  // the pool keeps no caller data alive
    _bufferPool.Push(r);
  }

  bool HandleQueue(Queue& queue) {
    if (queue.empty()) return true;
    _timer.Restart();
    int count = 0;
    while (!queue.empty()) {
      if (count >= handlePerFrame) return false;
      if (_timer.ElapsedMillisecondsOver(maxHandleTime)) return false;
      Record* record = queue.pop();
      record->queued = false;
      // The record goes back to the pool after its listeners, also when one of them throws.
      struct Return {
        EventHandlerProxy* self;
        Record* r;
        ~Return() { self->Recycle(r); }
      } giveBack{this, record};
      if (const List* list = GetEventMonitorList(record->evt, false))
        for (const callback& cb : *list)
          if (cb.callable()) cb(record->message);
      ++count;
    }
    return true;
  }

  void DispatchPass() {
    while (!_highCache.empty() || !_mediumCache.empty() || !_lowCache.empty()) {
      if (!HandleQueue(_highCache)) return;
      if (!HandleQueue(_mediumCache)) return;
      if (!HandleQueue(_lowCache)) return;
    }
  }

  void FrameEndPass() {
    const int badPriority = PromoteDueEvents();
    ApplyListenerChanges();
    if (badPriority >= 0)
      throw std::out_of_range(fmt::format("事件优先级 {} 不是 High、Medium 或 Low", badPriority));
  }

  // Moves the due records into their queues, keeping the others in raising order. A
  // record with an unknown priority is dropped (back to the pool) so that it cannot jam
  // every later frame end; its value is returned for the error, or -1.
  int PromoteDueEvents() {
    const float now = Now();
    int badPriority = -1;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _evtBuffer.size(); ++i) {
      Record* r = _evtBuffer[i];
      if (now < r->invokeTime) {
        _evtBuffer[kept++] = r;
      } else if (Queue* queue = QueueOf(r->priority)) {
        r->pending = false;
        AddTriggerToCache(r, *queue);
      } else {
        badPriority = static_cast<int>(r->priority);
        r->pending = false;
        Recycle(r);
      }
    }
    _evtBuffer.resize(kept);
    return badPriority;
  }

  void ApplyListenerChanges() {
    while (!_changeBuffer.empty()) {
      ActionBuffer<T> change = _changeBuffer.pop();
      if (change.isOff) {
        auto* list = GetEventMonitorList(change.evt, false);
        if (!list || !EraseFirst(*list, change.action)) Warn("准备移除的监听方法不存在!", change);
      } else {
        auto* list = GetEventMonitorList(change.evt, true);
        if (std::find(list->begin(), list->end(), change.action) != list->end())
          Warn("准备添加的监听方法已经存在!", change);
        else
          list->push_back(change.action);
      }
    }
  }

  static bool EraseFirst(List& list, const callback& cb) {
    auto it = std::find(list.begin(), list.end(), cb);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
  }

  void Warn(const char* what, const ActionBuffer<T>& change) const {
    engine::Log::Warning(fmt::format("{}{} {}(event) => {}.{}()", sceneObject().name(), what, EventKeyText(change.evt),
                                     change.action.className(), change.action.methodName()));
  }

  const engine::Clock* _clock = nullptr;
  Stopwatch _timer;
  ListenerTable<T, List> _dict;
  RingQueue<ActionBuffer<T>> _changeBuffer;
  std::vector<Record*> _evtBuffer;
  OwningPool<Record> _bufferPool;  // owns every record the hub made
  Queue _lowCache;
  Queue _mediumCache;
  Queue _highCache;
};

}  // namespace Velmora::Orvel::Scripts

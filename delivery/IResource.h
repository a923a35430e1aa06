// The loadable handle every asset request returns: reference count, load state, the loaded
// object, an error text, a once-only completion event and references tied to scene objects.
//
//   std::shared_ptr<IResource> res = AssetsManager::LoadAsync("LoginPanel", AssetType::GameObject);
//   res->AddCompleted([](const std::shared_ptr<IResource>& done) {
//     done->asset.get();   // the template, or nullptr when its bundle or the asset was missing
//   });
//   res->Require(panel);   // panel holds one reference until it is destroyed
//
// Handles are shared (std::shared_ptr); whoever keeps one keeps it alive. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "delivery/LoadState.h"
#include "delivery/Reference.h"
#include "engine/assets/AssetType.h"
#include "engine/core/Object.h"

namespace VizodivevidaVavev {

class IResource : public Reference, public std::enable_shared_from_this<IResource> {
 public:
  using CompletedHandler = std::function<void(const std::shared_ptr<IResource>&)>;

  // Asset handles: the asset's path from the asset list. Bundle handles: the bundle file's
  // full path, its identity in the registry.
  std::string name;
  // The requested name without extension (asset handles also drop the folder).
  std::string nameNoPath;
  engine::AssetType assetType = engine::AssetType::Any;
  // The loaded asset (or asset bundle); none until loaded and after unloading.
  engine::Handle<engine::Object> asset;
  LoadState loadState = LoadState::Init;

  // -- The kinds' operations ------------------------------------------------------------------

  // May advance the load (the background kinds poll their engine requests here).
  virtual bool isDone() { return true; }
  virtual float progress() { return 1; }
  virtual const std::string& error() const { return m_error; }
  virtual void set_error(std::string error) { m_error = std::move(error); }
  virtual void Load() {}
  virtual void Unload() {}

  // -- Completion -----------------------------------------------------------------------------

  // Returns an id for RemoveCompleted. The handler runs once, from a later Update.
  int AddCompleted(CompletedHandler handler);
  void RemoveCompleted(int id);
  size_t completedCount() const { return m_completed.size(); }

  // The per-frame step: drops references of destroyed scene objects, then, once the load is
  // done, calls the handlers subscribed at this moment (each on its own: one that throws is
  // logged and the rest still run) and unsubscribes exactly those. True while pending.
  bool Update();

  // -- References tied to scene objects -------------------------------------------------------

  // Adds one reference held by obj until it is destroyed; the same object may hold several.
  void Require(engine::Object* obj);
  // Gives back one reference held by obj, if it holds one.
  void Dequire(engine::Object* obj);
  // Gives back the references of every destroyed object, newest first.
  void UpdateRequires();
  size_t requireCount() const { return m_requires.size(); }

 protected:
  IResource() = default;

 private:
  std::string m_error;
  std::vector<std::pair<int, CompletedHandler>> m_completed;
  int m_next_handler_id = 1;
  std::vector<engine::Handle<engine::Object>> m_requires;
};

}  // namespace VizodivevidaVavev

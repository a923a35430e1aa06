#include "engine/core/Object.h"

namespace engine {

namespace {
// Instance ids are unique for the process; never reused, so a stale id can't alias.
int g_next_instance_id = 1;
}  // namespace

Object::Object(std::string name)
    : m_instance_id(g_next_instance_id++),
      m_name(std::move(name)),
      m_cell(std::make_shared<ObjectCell>()) {
  m_cell->object = this;
}

Object::~Object() { MarkDestroyed(); }

}  // namespace engine

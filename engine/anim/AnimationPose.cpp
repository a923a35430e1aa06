// Binding clips to an object's channels and writing blended poses.
#include "engine/anim/AnimationPose.h"

#include <algorithm>

#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

AnimationPose::AnimationPose(GameObject* root) : m_bound(root != nullptr), m_root(root) {}

// Gives the index of the channel for one animated value, creating it on first use, or -1 when the
// path, component or property isn't found. Clips that drive the same value under the same names
// share the index, which is what lets Add blend them.
int AnimationPose::ChannelFor(const std::string& path, const std::string& type, const std::string& property) {
  auto key = std::make_tuple(path, type, property);
  if (auto it = m_index.find(key); it != m_index.end()) return it->second;
  GameObject* root = m_root.get();
  Transform* t = root == nullptr ? nullptr : path.empty() ? root->transform() : root->transform()->Find(path);
  int index = -1;
  if (t != nullptr) {
    int component = 0;
    const TransformChannel kind = AnimatedProperties::ParseTransform(property, component);
    if ((type == "Transform" || type == "RectTransform") && kind != TransformChannel::None) {
      // The axes of one transform value share a group, so Apply sets the vector once. Curves for
      // localPosition.x and then localPosition.y, as the first two channels, give one Position
      // group with channels {0, 1, -1}.
      auto group = std::find_if(m_groups.begin(), m_groups.end(), [&](const TransformGroup& g) {
        return g.transform.raw() == t && g.kind == kind;
      });
      if (group == m_groups.end()) {
        m_groups.push_back({Handle<Transform>(t), kind, {-1, -1, -1}});
        group = m_groups.end() - 1;
      }
      index = static_cast<int>(m_channels.size());
      // Left without a property, which marks a transform channel: Bind uses that to keep it out of
      // the binding's field list.
      m_channels.push_back({});
      group->channel[component] = index;
    } else {
      Object* target = nullptr;
      if (type == AnimatedProperties::kGameObject) target = t->gameObject();
      else target = t->gameObject()->GetComponent(type);
      const AnimatedProperty* p = target ? AnimatedProperties::Find(type, property) : nullptr;
      if (p != nullptr) {
        index = static_cast<int>(m_channels.size());
        m_field_channels.push_back(index);
        m_channels.push_back({Handle<Object>(target), p});
      }
    }
  }
  // Failures are stored as well, so a child or component added later is not found under a key that
  // has already given -1.
  m_index.emplace(std::move(key), index);
  // The blending arrays are indexed by channel, so they must grow with m_channels.
  if (index >= 0) {
    m_sum.resize(m_channels.size());
    m_weight.resize(m_channels.size());
    m_out.resize(m_channels.size());
    m_has_out.resize(m_channels.size());
  }
  return index;
}

void AnimationPose::AddStep(const Step& step, const ObjectCell* cell) {
  // m_cells runs parallel to the steps: entry s tells ApplyOne whether the transform of step s
  // still exists.
  m_cells.push_back(cell);
  if (m_step_count < kInlineSteps) {
    m_inline_steps[m_step_count++] = step;
    return;
  }
  // On the first overflow the inline steps are copied to the vector, so that it holds the full run
  // in order and first_step indexes stay valid.
  if (m_step_count == kInlineSteps) m_more_steps.assign(m_inline_steps, m_inline_steps + kInlineSteps);
  m_more_steps.push_back(step);
  ++m_step_count;
}

// Resolves the clip's curves to channels and prepares the steps for ApplyOne. The binding keeps a
// pointer to the clip and indexes into its curves, so the clip must outlive the pose's use of it
// and its curve list must not change.
int AnimationPose::Bind(const AnimationClip& clip) {
  Binding b;
  b.clip = &clip;
  for (const auto& c : clip.curves()) b.channel_of_curve.push_back(ChannelFor(c.path, c.type, c.property));
  std::vector<int> seen = b.channel_of_curve;
  std::sort(seen.begin(), seen.end());
  seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
  b.distinct = static_cast<int>(std::count_if(seen.begin(), seen.end(), [](int c) { return c >= 0; }));
  // The direct path writes each channel from one curve; a channel driven twice is blended.
  const auto bound = std::count_if(b.channel_of_curve.begin(), b.channel_of_curve.end(), [](int c) { return c >= 0; });
  // Curves without a channel (-1) do no harm: channels {0, 1, -1} count 2 bound and 2 distinct, so
  // the binding is fast. {0, 1, 0} counts 3 and 2, so it is not. The size limit is there because
  // steps store curve indexes as int16_t.
  b.fast = clip.curves().size() <= 32767 && bound == b.distinct;
  b.first_step = m_step_count;
  // One step per transform the clip drives, in the order the groups were found.
  std::vector<Transform*> done;
  // m_groups also holds groups made for earlier clips; used drops the transforms that this clip
  // doesn't drive.
  for (size_t g = 0; g < m_groups.size(); ++g) {
    Transform* t = m_groups[g].transform.raw();
    if (std::find(done.begin(), done.end(), t) != done.end()) continue;
    done.push_back(t);
    Step plan;
    plan.transform = t;
    bool used = false;
    // Starting at g is enough: an earlier group of the same transform would have put it in done.
    for (size_t h = g; h < m_groups.size(); ++h) {
      if (m_groups[h].transform.raw() != t) continue;
      const int kind = static_cast<int>(m_groups[h].kind);
      for (size_t i = 0; i < b.channel_of_curve.size(); ++i) {
        for (int k = 0; k < 3; ++k) {
          if (b.channel_of_curve[i] >= 0 && b.channel_of_curve[i] == m_groups[h].channel[k]) {
            plan.curve[kind][k] = static_cast<int16_t>(i);
            used = true;
          }
        }
      }
    }
    if (used) AddStep(plan, m_groups[g].transform.cell().get());
  }
  b.step_count = m_step_count - b.first_step;
  // ApplyOne keeps the step range in int16_t members, so a larger count must take the blended
  // path.
  b.fast = b.fast && m_step_count <= INT16_MAX;
  // Makes the next ApplyOne load its remembered step range and clip afresh.
  m_last_binding = -1;
  for (size_t i = 0; i < b.channel_of_curve.size(); ++i) {
    const int c = b.channel_of_curve[i];
    if (c >= 0 && m_channels[c].property != nullptr) b.fields.emplace_back(static_cast<int>(i), c);
  }
  m_bindings.push_back(std::move(b));
  return static_cast<int>(m_bindings.size()) - 1;
}

// Starts a new pose. The order is Begin, then Add for each clip of a layer, EndLayer to close that
// layer, and Apply once after the last layer.
void AnimationPose::Begin() {
  std::fill(m_sum.begin(), m_sum.end(), 0.0f);
  std::fill(m_weight.begin(), m_weight.end(), 0.0f);
  std::fill(m_has_out.begin(), m_has_out.end(), 0);
  m_first_layer = true;
}

void AnimationPose::Add(int binding, float clip_time, float weight) {
  // Weights of zero or less are skipped, so a channel's total weight stays positive once it is
  // touched and EndLayer can divide by it.
  if (binding < 0 || binding >= bindingCount() || weight <= 0) return;
  const Binding& b = m_bindings[binding];
  const auto& curves = b.clip->curves();
  for (size_t i = 0; i < curves.size(); ++i) {
    const int c = b.channel_of_curve[i];
    if (c < 0) continue;
    m_sum[c] += weight * curves[i].curve.Evaluate(clip_time);
    m_weight[c] += weight;
  }
}

void AnimationPose::EndLayer(float weight) {
  for (size_t c = 0; c < m_channels.size(); ++c) {
    if (m_weight[c] <= 0) continue;
    // Dividing by the weights that reached this channel makes up for clips that don't drive it:
    // values 2 and 4 at weight 0.25 each give 1.5 / 0.5 = 3.
    const float v = m_sum[c] / m_weight[c];
    // With nothing beneath it, the value is taken whole, whatever the layer's weight. Otherwise it
    // moves part of the way: from 3 towards 7 at weight 0.5 gives 5.
    if (m_first_layer || !m_has_out[c]) m_out[c] = v;
    else m_out[c] += (v - m_out[c]) * weight;
    m_has_out[c] = 1;
    // Cleared for the next layer, whose Add calls use the same arrays.
    m_sum[c] = 0;
    m_weight[c] = 0;
  }
  m_first_layer = false;
}

void AnimationPose::Apply() {
  for (const TransformGroup& g : m_groups) {
    const int* ch = g.channel;
    const bool any = (ch[0] >= 0 && m_has_out[ch[0]]) || (ch[1] >= 0 && m_has_out[ch[1]]) ||
                     (ch[2] >= 0 && m_has_out[ch[2]]);
    if (!any) continue;
    Transform* t = g.transform.get();
    if (t == nullptr) continue;
    const bool all = ch[0] >= 0 && m_has_out[ch[0]] && ch[1] >= 0 && m_has_out[ch[1]] && ch[2] >= 0 &&
                     m_has_out[ch[2]];
    Vector3 v;
    // Axes that no clip drives must keep their present value, so the vector is read first; with
    // all three driven, the read is saved.
    if (!all) {
      v = g.kind == TransformChannel::Position ? t->localPosition()
          : g.kind == TransformChannel::Scale  ? t->localScale()
                                               : t->localEulerAngles();
    }
    float* f = &v.x;
    for (int i = 0; i < 3; ++i)
      if (ch[i] >= 0 && m_has_out[ch[i]]) f[i] = m_out[ch[i]];
    switch (g.kind) {
      case TransformChannel::Position: t->set_localPosition(v); break;
      case TransformChannel::Euler: t->set_localEulerAngles(v); break;
      case TransformChannel::Scale: t->set_localScale(v); break;
      default: break;
    }
  }
  for (int c : m_field_channels) {
    if (!m_has_out[c]) continue;
    const Channel& ch = m_channels[c];
    // The handle gives null once the component or object is destroyed, and the channel is then
    // skipped.
    if (Object* target = ch.target.get()) ch.property->set(*target, m_out[c]);
  }
}

// Poses the object from one binding at full weight, skipping the blending arrays when the binding
// is fast. The step range is remembered, so playing the same clip each frame doesn't look it up
// again.
void AnimationPose::ApplyOne(int binding, float clip_time) {
  if (binding != m_last_binding) {
    if (binding < 0 || binding >= bindingCount()) return;
    const Binding& b = m_bindings[binding];
    // A channel driven by several curves has to be averaged, so this runs the usual blend with a
    // single clip and layer.
    if (!b.fast) {
      Begin();
      Add(binding, clip_time, 1);
      EndLayer(1);
      Apply();
      return;
    }
    m_last_binding = binding;
    m_last_first = static_cast<int16_t>(b.first_step);
    m_last_count = static_cast<int16_t>(b.step_count);
    m_last_clip = b.clip;
    m_last_has_fields = !b.fields.empty();
  }
  const auto& curves = m_last_clip->curves();
  Step* all = steps();
  // Without a destruction since the last check, every transform is known alive.
  if (m_checked_at != Object::destroyCount()) {
    // Checks the steps of every binding, not just this one: m_checked_at is shared, so a step left
    // out here would be taken as alive when its binding is next played.
    for (int s = 0; s < m_step_count; ++s)
      if (m_cells[s] != nullptr && m_cells[s]->object == nullptr) all[s].transform = nullptr;
    m_checked_at = Object::destroyCount();
  }
  Step* first = all + m_last_first;
  for (int s = 0; s < m_last_count; ++s) {
    Step& step = first[s];
    Transform* t = step.transform;
    if (t == nullptr) continue;
    for (int kind = 0; kind < 3; ++kind) {
      const int16_t* k = step.curve[kind];
      if (k[0] < 0 && k[1] < 0 && k[2] < 0) continue;
      uint16_t* segment = step.segment[kind];
      Vector3 v;
      // As in Apply, a partly driven vector starts from the transform's present value.
      if (k[0] < 0 || k[1] < 0 || k[2] < 0) {
        v = kind == static_cast<int>(TransformChannel::Position) ? t->localPosition()
            : kind == static_cast<int>(TransformChannel::Scale)  ? t->localScale()
                                                                  : t->localEulerAngles();
      }
      // Each axis of each kind has its own segment slot in the step, so curves with different keys
      // don't disturb one another.
      if (k[0] >= 0) v.x = curves[k[0]].curve.EvaluateFrom(clip_time, segment[0]);
      if (k[1] >= 0) v.y = curves[k[1]].curve.EvaluateFrom(clip_time, segment[1]);
      if (k[2] >= 0) v.z = curves[k[2]].curve.EvaluateFrom(clip_time, segment[2]);
      switch (static_cast<TransformChannel>(kind)) {
        case TransformChannel::Position: t->set_localPosition(v); break;
        case TransformChannel::Euler: t->set_localEulerAngles(v); break;
        case TransformChannel::Scale: t->set_localScale(v); break;
        default: break;
      }
    }
  }
  if (!m_last_has_fields) return;
  // Component and GameObject fields have no steps; they are written from the list of curve and
  // channel pairs that Bind made.
  for (auto [curve, channel] : m_bindings[binding].fields) {
    const Channel& ch = m_channels[channel];
    if (Object* target = ch.target.get()) ch.property->set(*target, curves[curve].curve.Evaluate(clip_time));
  }
}

}  // namespace engine

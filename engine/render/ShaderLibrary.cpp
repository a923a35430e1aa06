// Shader files parsed into descriptions; programs compiled per pass and keyword set.
#include "engine/render/ShaderLibrary.h"

#include <algorithm>
#include <memory>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/render/Gl.h"
#include "engine/render/ShaderSources.h"

namespace engine {

namespace {

// -- Parsing -------------------------------------------------------------------------------

std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> out;
  std::istringstream in{std::string(line)};
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

std::optional<unsigned> BlendFactor(const std::string& name) {
  static const std::map<std::string, unsigned> factors = {
      {"Zero", GL_ZERO}, {"One", GL_ONE}, {"SrcColor", GL_SRC_COLOR},
      {"OneMinusSrcColor", GL_ONE_MINUS_SRC_COLOR}, {"SrcAlpha", GL_SRC_ALPHA},
      {"OneMinusSrcAlpha", GL_ONE_MINUS_SRC_ALPHA}, {"DstColor", GL_DST_COLOR},
      {"OneMinusDstColor", GL_ONE_MINUS_DST_COLOR}, {"DstAlpha", GL_DST_ALPHA},
      {"OneMinusDstAlpha", GL_ONE_MINUS_DST_ALPHA}};
  auto f = factors.find(name);
  if (f == factors.end()) return std::nullopt;
  return f->second;
}

std::optional<unsigned> DepthTest(const std::string& name) {
  static const std::map<std::string, unsigned> tests = {
      {"less", GL_LESS}, {"lequal", GL_LEQUAL}, {"equal", GL_EQUAL}, {"gequal", GL_GEQUAL},
      {"greater", GL_GREATER}, {"always", GL_ALWAYS}};
  auto f = tests.find(name);
  if (f == tests.end()) return std::nullopt;
  return f->second;
}

bool ParseProperty(const std::vector<std::string>& w, ShaderPropertyInfo& p, std::string& error) {
  if (w.size() < 3) {
    error = "property needs a name and a type";
    return false;
  }
  p.name = w[1];
  const std::string& type = w[2];
  auto numbers = [&](size_t n) {
    float v[4] = {0, 0, 0, 0};
    for (size_t i = 0; i < n && 3 + i < w.size(); ++i) v[i] = std::stof(w[3 + i]);
    p.value = {v[0], v[1], v[2], v[3]};
  };
  try {
    if (type == "float") { p.type = ShaderPropertyType::Float; numbers(1); }
    else if (type == "range") { p.type = ShaderPropertyType::Range; numbers(1); }
    else if (type == "int") { p.type = ShaderPropertyType::Int; numbers(1); }
    else if (type == "color") { p.type = ShaderPropertyType::Color; numbers(4); }
    else if (type == "vector") { p.type = ShaderPropertyType::Vector; numbers(4); }
    else if (type == "matrix") { p.type = ShaderPropertyType::Matrix; }
    else if (type == "texture") { p.type = ShaderPropertyType::Texture; p.texture = w.size() > 3 ? w[3] : "white"; }
    else {
      error = "unknown property type '" + type + "'";
      return false;
    }
  } catch (const std::exception&) {
    error = "property " + p.name + " has a default that is not a number";
    return false;
  }
  return true;
}

// -- Programs ------------------------------------------------------------------------------

// Declarations every stage sees before the file's own code. The attribute locations are the
// mesh's vertex streams (Mesh.cpp binds them).
constexpr const char* kVertexPrelude = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec4 a_Tangent;
layout(location = 3) in vec4 a_Color;
layout(location = 4) in vec4 a_TexCoord0;
layout(location = 5) in vec4 a_TexCoord1;
layout(location = 6) in vec4 a_TexCoord2;
layout(location = 7) in vec4 a_TexCoord3;
)";

constexpr const char* kCommonPrelude = R"(
uniform mat4 _ObjectToWorld;
uniform mat4 _WorldToObject;
uniform mat4 _MatrixV;
uniform mat4 _MatrixP;
uniform mat4 _MatrixVP;
uniform vec3 _WorldSpaceCameraPos;
uniform vec4 _Time;
uniform vec4 _ScreenParams;
uniform vec4 _FogColor;
uniform vec4 _FogParams;   // density, start, end, mode (1 linear, 2 exp, 3 exp squared)
float FerruleFogFactor(float distance) {
  if (_FogParams.w == 1.0) return clamp((_FogParams.z - distance) / max(_FogParams.z - _FogParams.y, 1e-5), 0.0, 1.0);
  if (_FogParams.w == 2.0) return clamp(exp(-_FogParams.x * distance), 0.0, 1.0);
  if (_FogParams.w == 3.0) { float d = _FogParams.x * distance; return clamp(exp(-d * d), 0.0, 1.0); }
  return 1.0;
}
)";

struct DeviceShaderData : ShaderDeviceData {
  std::map<std::string, std::unique_ptr<ShaderProgram>> programs;   // "pass|KEY1 KEY2"
  ~DeviceShaderData() override {
    for (auto& [key, p] : programs)
      if (p && p->names.live()) glDeleteProgram(p->program);
  }
};

std::set<std::string, std::less<>>& ForcedFailures() {
  static std::set<std::string, std::less<>> names;
  return names;
}

unsigned CompileStage(unsigned kind, const std::string& source, std::string& log) {
  const unsigned shader = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char buffer[2048] = {};
    glGetShaderInfoLog(shader, sizeof buffer, nullptr, buffer);
    log = buffer;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

std::string OneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

void Reflect(ShaderProgram& p) {
  GLint count = 0;
  glGetProgramiv(p.program, GL_ACTIVE_UNIFORMS, &count);
  glUseProgram(p.program);
  int unit = 0;
  for (GLint i = 0; i < count; ++i) {
    char name[256];
    GLsizei length = 0;
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(p.program, i, sizeof name, &length, &size, &type, name);
    std::string n(name, length);
    if (n.size() > 3 && n.compare(n.size() - 3, 3, "[0]") == 0) n.resize(n.size() - 3);
    ProgramUniform u;
    u.location = glGetUniformLocation(p.program, name);
    u.type = type;
    u.count = size;
    u.property = Shader::PropertyToID(n);
    if (type == GL_SAMPLER_2D || type == GL_SAMPLER_CUBE) {
      u.unit = unit++;
      glUniform1i(u.location, u.unit);
    }
    auto ends = [&](std::string_view suffix) {
      return n.size() > suffix.size() && n.compare(n.size() - suffix.size(), suffix.size(), suffix) == 0;
    };
    if (ends("_ST")) u.scale_offset_of = Shader::PropertyToID(n.substr(0, n.size() - 3));
    if (ends("_TexelSize")) u.texel_size_of = Shader::PropertyToID(n.substr(0, n.size() - 10));
    p.uniforms.push_back(u);
  }
}

std::unique_ptr<ShaderProgram> Build(const Shader& shader, int pass, const std::vector<std::string>& keywords,
                                     std::string& log) {
  if (ForcedFailures().count(shader.name())) {
    log = "forced failure";
    return nullptr;
  }
  const ShaderPassInfo& info = shader.info().passes[pass];
  std::string head = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
  for (const std::string& k : keywords) head += "#define " + k + " 1\n";
  std::string stage_log;
  const unsigned vs = CompileStage(GL_VERTEX_SHADER, head + kVertexPrelude + kCommonPrelude + "#line 1\n" + info.vertex, stage_log);
  if (vs == 0) {
    log = "vertex: " + stage_log;
    return nullptr;
  }
  const unsigned fs = CompileStage(GL_FRAGMENT_SHADER, head + kCommonPrelude + "#line 1\n" + info.fragment, stage_log);
  if (fs == 0) {
    glDeleteShader(vs);
    log = "fragment: " + stage_log;
    return nullptr;
  }
  auto p = std::make_unique<ShaderProgram>();
  p->program = glCreateProgram();
  glAttachShader(p->program, vs);
  glAttachShader(p->program, fs);
  glLinkProgram(p->program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p->program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char buffer[2048] = {};
    glGetProgramInfoLog(p->program, sizeof buffer, nullptr, buffer);
    log = std::string("link: ") + buffer;
    glDeleteProgram(p->program);
    return nullptr;
  }
  p->names.generation = GraphicsDevice::generation();
  Reflect(*p);
  return p;
}

}  // namespace

std::optional<ShaderInfo> ShaderLibrary::Parse(std::string_view text, std::string& error) {
  ShaderInfo info;
  enum class Mode { Head, Pass, Vertex, Fragment } mode = Mode::Head;
  ShaderPassInfo* pass = nullptr;
  int line_no = 0;
  auto fail = [&](const std::string& why) {
    error = "line " + std::to_string(line_no) + ": " + why;
    return std::nullopt;
  };
  size_t at = 0;
  while (at <= text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(at, end - at);
    at = end + 1;
    ++line_no;
    const std::string_view line = Trim(raw);
    if (mode == Mode::Vertex || mode == Mode::Fragment) {
      if (line == "fragment" && mode == Mode::Vertex) {
        mode = Mode::Fragment;
      } else if (line == "end") {
        mode = Mode::Head;
        pass = nullptr;
      } else {
        std::string& body = mode == Mode::Vertex ? pass->vertex : pass->fragment;
        body.append(raw).push_back('\n');
      }
      continue;
    }
    if (line.empty() || line.substr(0, 2) == "//") continue;
    const std::vector<std::string> w = Words(line);
    const std::string& d = w[0];
    if (d == "shader") {
      if (w.size() < 2) return fail("shader needs a name");
      info.name = std::string(Trim(line.substr(6)));
    } else if (d == "tags") {
      for (size_t i = 1; i < w.size(); ++i) {
        const size_t eq = w[i].find('=');
        if (eq == std::string::npos) return fail("tag '" + w[i] + "' is not NAME=VALUE");
        info.tags[w[i].substr(0, eq)] = w[i].substr(eq + 1);
      }
    } else if (d == "lod") {
      if (w.size() != 2) return fail("lod needs one number");
      try { info.lod = std::stoi(w[1]); } catch (const std::exception&) { return fail("lod is not a number"); }
    } else if (d == "property") {
      ShaderPropertyInfo p;
      std::string why;
      if (!ParseProperty(w, p, why)) return fail(why);
      info.properties.push_back(std::move(p));
    } else if (d == "keywords") {
      info.keywords.insert(info.keywords.end(), w.begin() + 1, w.end());
    } else if (d == "pass") {
      info.passes.emplace_back();
      pass = &info.passes.back();
      if (w.size() > 1) pass->name = w[1];
      mode = Mode::Pass;
    } else if (mode != Mode::Pass) {
      return fail("'" + d + "' outside a pass");
    } else if (d == "blend") {
      if (w.size() == 2 && w[1] == "off") { pass->blendSrc = pass->blendDst = 0; continue; }
      if (w.size() != 3) return fail("blend needs two factors or off");
      auto s = BlendFactor(w[1]), t = BlendFactor(w[2]);
      if (!s || !t) return fail("unknown blend factor");
      pass->blendSrc = *s;
      pass->blendDst = *t;
    } else if (d == "zwrite") {
      if (w.size() != 2 || (w[1] != "on" && w[1] != "off")) return fail("zwrite is on or off");
      pass->zWrite = w[1] == "on";
    } else if (d == "ztest") {
      auto t = w.size() == 2 ? DepthTest(w[1]) : std::nullopt;
      if (!t) return fail("unknown ztest");
      pass->zTest = *t;
    } else if (d == "cull") {
      if (w.size() != 2) return fail("cull is back, front or off");
      if (w[1] == "back") pass->cull = GL_BACK;
      else if (w[1] == "front") pass->cull = GL_FRONT;
      else if (w[1] == "off") pass->cull = 0;
      else return fail("cull is back, front or off");
    } else if (d == "vertex") {
      mode = Mode::Vertex;
    } else {
      return fail("unknown directive '" + d + "'");
    }
    if (at > text.size()) break;
  }
  if (mode == Mode::Vertex || mode == Mode::Fragment) return fail("a pass has no 'end'");
  if (info.name.empty()) return fail("no shader name");
  if (info.passes.empty()) return fail("no pass");
  for (const ShaderPassInfo& p : info.passes)
    if (p.vertex.empty() || p.fragment.empty()) return fail("a pass needs vertex and fragment code");
  return info;
}

void ShaderLibrary::RegisterBuiltins() {
  ForcedFailures().clear();
  for (const ShaderSourceFile& file : ShaderSourceFiles()) {
    std::string error;
    std::optional<ShaderInfo> info = Parse(file.text, error);
    if (!info) {
      Log::Error("shader file " + std::string(file.file) + ": " + error);
      continue;
    }
    Shader::Register(std::move(*info));
  }
}

void ShaderLibrary::EnsureBuiltins() {
  static bool done = false;
  if (!done) RegisterBuiltins();
  done = true;
}

std::vector<std::string> ShaderLibrary::BuiltinNames() {
  std::vector<std::string> names;
  for (const ShaderSourceFile& file : ShaderSourceFiles()) {
    std::string error;
    if (auto info = Parse(file.text, error)) names.push_back(info->name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

const ShaderProgram* ShaderLibrary::Program(Shader& shader, int pass, const std::vector<std::string>& keywords) {
  if (!shader.isSupported() || pass < 0 || pass >= shader.passCount()) return nullptr;
  if (!GraphicsDevice::initialized()) return nullptr;
  auto* data = static_cast<DeviceShaderData*>(shader.deviceData());
  if (data == nullptr) {
    shader.set_deviceData(std::make_unique<DeviceShaderData>());
    data = static_cast<DeviceShaderData*>(shader.deviceData());
  }
  std::vector<std::string> used;
  for (const std::string& k : keywords)
    if (std::find(shader.info().keywords.begin(), shader.info().keywords.end(), k) != shader.info().keywords.end())
      used.push_back(k);
  std::sort(used.begin(), used.end());
  std::string key = std::to_string(pass) + "|";
  for (const std::string& k : used) key += k + " ";
  auto found = data->programs.find(key);
  if (found != data->programs.end() && found->second->names.live()) return found->second.get();
  std::string log;
  std::unique_ptr<ShaderProgram> program = Build(shader, pass, used, log);
  if (!program) {
    shader.MarkUnsupported();
    Log::Error("Shader '" + shader.name() + "' pass " + std::to_string(pass) + " is not supported: " + OneLine(log));
    return nullptr;
  }
  ShaderProgram* raw = program.get();
  data->programs[key] = std::move(program);
  return raw;
}

bool ShaderLibrary::CompileAll(Shader& shader) {
  for (int pass = 0; pass < shader.passCount(); ++pass) {
    if (!Program(shader, pass, {})) return false;
    for (const std::string& k : shader.info().keywords)
      if (!Program(shader, pass, {k})) return false;
  }
  return true;
}

void ShaderLibrary::ForceUnsupported(std::string_view name) {
  ForcedFailures().insert(std::string(name));
  if (Shader* s = Shader::Find(name)) {
    s->set_deviceData(nullptr);
    s->MarkUnsupported();
  }
}

}  // namespace engine

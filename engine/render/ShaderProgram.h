#pragma once
// A linked GL program built from GLSL bodies without a #version line: the prelude for
// desktop GL 3.3 or GL ES 3.0 (the browser build, or an ES context) is prepended, so the
// same sources serve both.
#include "engine/render/GlApi.h"

#include <string>

namespace engine::render_detail {

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  bool Build(const char* vertexBody, const char* fragmentBody, std::string& error);
  GLuint id() const { return program_; }
  GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

  // "#version 330 core" or "#version 300 es" with precision, for the current context.
  static const char* GlslHeader();

 private:
  GLuint program_ = 0;
};

}  // namespace engine::render_detail

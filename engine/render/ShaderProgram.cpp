/*
 * Turns a vertex and a fragment body into one linked program. Build compiles each through Compile,
 * which puts the context's prelude in front, then links them; the first stage to fail fills the
 * error text and leaves no GL objects behind.
 */
#include "engine/render/ShaderProgram.h"

#include <vector>

namespace engine::render_detail {

namespace {

GLuint Compile(GLenum type, const char* body, std::string& error) {
  GLuint shader = glCreateShader(type);
  // The prelude goes first because GLSL allows only comments and white space before #version.
  const char* sources[] = {ShaderProgram::GlslHeader(), body};
  glShaderSource(shader, 2, sources, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminator; at least one zero byte is kept, so an empty log
    // still reads as a string.
    std::vector<char> log(length > 1 ? length : 1, '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = std::string(type == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log.data();
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

const char* ShaderProgram::GlslHeader() {
  // The one prelude that differs; the bodies are written in the subset both languages share.
  return ContextIsGlEs() ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                           "precision highp sampler2DShadow;\n"
                         : "#version 330 core\n";
}

ShaderProgram::~ShaderProgram() {
  if (program_) glDeleteProgram(program_);
}

bool ShaderProgram::Build(const char* vertexBody, const char* fragmentBody, std::string& error) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexBody, error);
  if (!vs) return false;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentBody, error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // Deleting an attached shader only marks it; GL frees it once the program goes.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(program_, sizeof log, nullptr, log);
    error = std::string("link: ") + log;
    glDeleteProgram(program_);
    // Zero keeps the destructor from deleting the program a second time.
    program_ = 0;
    return false;
  }
  return true;
}

}  // namespace engine::render_detail

/*
 * Builds shader programs from source texts or from files. The file-based factories read one source
 * each and pass it on: createWithFilenames to createWithFragmentFile, and that to
 * createWithByteArrays, where the object is made. A failed read ends the chain before anything is
 * allocated.
 */
#include "engine/scene/GLProgram.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

namespace engine {

// Passes the position through without any matrix, so vertices must already be in clip space.
const char* const GLProgram::POSITION_TEXTURE_COLOR_NO_MVP_VERT = R"(attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
void main()
{
    gl_Position = a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

namespace {

bool readSource(const std::string& file, std::string& out)
{
    FileUtils* files = FileUtils::getInstance();
    // Existence is checked first, and an empty file counts as unreadable, so a program made from
    // files has no empty source.
    if (file.empty() || !files->isFileExist(file)) return false;
    out = files->getStringFromFile(file);
    return !out.empty();
}

} // namespace

GLProgram::GLProgram(std::string vertexSource, std::string fragmentSource)
    : _vertexSource(std::move(vertexSource)), _fragmentSource(std::move(fragmentSource))
{
}

GLProgram* GLProgram::createWithByteArrays(const std::string& vertexSource, const std::string& fragmentSource)
{
    auto* program = new GLProgram(vertexSource, fragmentSource);
    program->autorelease();
    return program;
}

GLProgram* GLProgram::createWithFilenames(const std::string& vertexFile, const std::string& fragmentFile)
{
    std::string vertex;
    if (!readSource(vertexFile, vertex)) {
        ENGINE_TRACE("shader program: no vertex shader file \"%s\"", vertexFile.c_str());
        return nullptr;
    }
    // Reached only with a vertex source in hand, so two missing files still give one log line, for
    // the vertex file.
    return createWithFragmentFile(vertex, fragmentFile);
}

GLProgram* GLProgram::createWithFragmentFile(const std::string& vertexSource, const std::string& fragmentFile)
{
    std::string fragment;
    if (!readSource(fragmentFile, fragment)) {
        ENGINE_TRACE("shader program: no fragment shader file \"%s\"", fragmentFile.c_str());
        return nullptr;
    }
    return createWithByteArrays(vertexSource, fragment);
}

} // namespace engine

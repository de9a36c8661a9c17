#pragma once

#include "engine/base/Ref.h"

#include <string>

namespace engine {

// A shader program made from a vertex and a fragment source. Headless: nothing is compiled; the
// sources are kept so that tests and the host can read what a node would be drawn with.
class GLProgram : public Ref {
public:
    // The engine's position-texture-colour vertex shader; positions arrive already projected.
    static const char* const POSITION_TEXTURE_COLOR_NO_MVP_VERT;

    // Autoreleased.
    static GLProgram* createWithByteArrays(const std::string& vertexSource, const std::string& fragmentSource);
    // Autoreleased; null with one log line when either file cannot be read.
    static GLProgram* createWithFilenames(const std::string& vertexFile, const std::string& fragmentFile);
    // Autoreleased; null with one log line when the fragment file cannot be read.
    static GLProgram* createWithFragmentFile(const std::string& vertexSource, const std::string& fragmentFile);

    const std::string& getVertexSource() const { return _vertexSource; }
    const std::string& getFragmentSource() const { return _fragmentSource; }

private:
    GLProgram(std::string vertexSource, std::string fragmentSource);

    std::string _vertexSource;
    std::string _fragmentSource;
};

} // namespace engine

#pragma once

#include <map>
#include <string>

namespace engine {

class GLProgram;

// The shader programs by name. Headless: nothing is compiled; reloading the default programs (after
// the GL context may have been recreated) is counted so that tests and the host can see it happen.
class ShaderCache {
public:
    static ShaderCache* getInstance();

    void reloadDefaultShaders() { ++_reloadCount; }
    int getReloadCount() const { return _reloadCount; }

    // Retained under the name, replacing (and releasing) an earlier one; null is ignored.
    void addGLProgram(GLProgram* program, const std::string& name);
    // Not retained for the caller; null when the name has none.
    GLProgram* getGLProgram(const std::string& name) const;

    // Forgets the reloads and releases every program.
    void resetForTest();

private:
    ShaderCache() = default;
    int _reloadCount = 0;
    std::map<std::string, GLProgram*> _programs; // retained
};

} // namespace engine

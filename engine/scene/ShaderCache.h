#pragma once

namespace engine {

// The default shader programs. Headless: nothing is compiled; reloading them (after the GL context
// may have been recreated) is counted so that tests and the host can see it happen.
class ShaderCache {
public:
    static ShaderCache* getInstance();

    void reloadDefaultShaders() { ++_reloadCount; }
    int getReloadCount() const { return _reloadCount; }
    void resetForTest() { _reloadCount = 0; }

private:
    ShaderCache() = default;
    int _reloadCount = 0;
};

} // namespace engine

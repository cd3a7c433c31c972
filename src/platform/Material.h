#pragma once
#include <map>
#include <string>

// Named float parameters a renderer reads while drawing ("_Intensity" drives the glitch).
class Material {
  public:
    void SetFloat(const std::string& name, float value) { floats[name] = value; }
    float GetFloat(const std::string& name, float fallback = 0) const {
        auto it = floats.find(name);
        return it == floats.end() ? fallback : it->second;
    }
    bool HasFloat(const std::string& name) const { return floats.count(name) != 0; }
    const std::map<std::string, float>& values() const { return floats; }

  private:
    std::map<std::string, float> floats;
};

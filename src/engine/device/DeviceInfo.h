#pragma once

#include <string>

namespace kw {

enum class DeviceType { Unknown, Handheld, Console, Desktop };

enum class GraphicsApi { None, OpenGles2 };

enum class SystemLanguage {
    Unknown,
    Arabic,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Finnish,
    French,
    German,
    Greek,
    Hungarian,
    Italian,
    Japanese,
    Korean,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    Spanish,
    Swedish,
    Thai,
};

// The graphics driver in use. A number that the driver does not tell is 0.
struct GraphicsInfo {
    GraphicsApi api = GraphicsApi::None;
    std::string name = "None";
    std::string vendor = "None";
    std::string version = "None";
    int deviceId = 0;
    int vendorId = 0;
    int memoryMb = 0;
    // The shading language's version times ten.
    int shaderLevel = 0;
    int maxTextureSize = 0;
    bool multiThreaded = false;
};

// Facts about the machine.
struct DeviceInfo {
    DeviceType type = DeviceType::Desktop;
    std::string name;
    std::string model;
    // 32 hexadecimal digits that stay the same on one machine and tell nothing about it.
    std::string uniqueId;
    std::string operatingSystem;
    std::string processorType;
    int processorCount = 0;
    int processorMhz = 0;
    int memoryMb = 0;

    static const DeviceInfo& Get();
    // The defaults while nothing has needed a graphics context, as in most headless runs.
    static GraphicsInfo Graphics();
    static SystemLanguage Language();
};

}  // namespace kw

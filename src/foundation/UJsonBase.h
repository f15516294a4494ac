#pragma once

#include <string>
#include <string_view>

#include "engine/core/Json.h"

namespace kw {

// Base of the small records that are kept as JSON in the configuration directory, one file for each.
class UJsonBaseC {
public:
    virtual ~UJsonBaseC() = default;

    // Failures are logged. A missing file is none: the record keeps its values. One that cannot be read is kept aside
    // as "….damaged", and the record keeps its values too.
    void Read() { Load(); }
    void Flush() { Save(); }

    // The record's file, and the twin that save files write beside it.
    std::string ConfigUri() const;
    std::string ConfigTmpUri() const;

protected:
    explicit UJsonBaseC(std::string_view name) : mName(name) {}

    virtual void Load();
    virtual void Save();

    // Members that the JSON lacks keep their values, and so do those that it holds in another kind, which are logged
    // with `LogWrongValue`.
    virtual void ReadFields(const Json& record) = 0;
    virtual void WriteFields(Json& record) const = 0;

    static void MakeConfigDir();

    void LogWrongValue(std::string_view key, const Json& value) const;

private:
    std::string mName;
};

template <class T>
class UJsonBase : public UJsonBaseC {
public:
    // Made on first use, and not read until somebody calls `Read`.
    static T& GetInstance() {
        static T instance;
        return instance;
    }

protected:
    using UJsonBaseC::UJsonBaseC;
};

// The text of a text value. Null gives an empty text, and so does any other kind, which is logged.
std::string AsString(const Json& value);

}  // namespace kw

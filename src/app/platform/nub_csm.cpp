#include "app/platform/nub_csm.h"

#include <array>
#include <cstdint>
#include <numeric>
#include <utility>

#include "engine/core/Bytes.h"
#include "engine/core/Random.h"

// A pass walks over the data's nibbles, high one first. Each step mixes a nibble and the next with a byte of the key
// and replaces the pair through the table; the last step pairs the last nibble with the first.
namespace kw::nub_csm {
namespace {

constexpr std::string_view kKey = KITEWAVE_CIPHER_KEY;
constexpr int kPasses = 2;

static_assert(!kKey.empty());

struct Tables {
    std::array<std::uint8_t, 256> encode;
    std::array<std::uint8_t, 256> decode;
};

Tables MakeTables() {
    Tables tables{};
    Random random(KITEWAVE_CIPHER_TABLE_SEED);
    std::iota(tables.encode.begin(), tables.encode.end(), 0);
    for (std::size_t i = tables.encode.size() - 1; i > 0; --i) {
        std::swap(tables.encode[i], tables.encode[random.Next() % (i + 1)]);
    }
    for (std::size_t i = 0; i < tables.encode.size(); ++i) {
        tables.decode[tables.encode[i]] = static_cast<std::uint8_t>(i);
    }
    return tables;
}

const Tables kTables = MakeTables();

std::uint8_t KeyAt(std::size_t step) {
    return static_cast<std::uint8_t>(kKey[step % kKey.size()]);
}

class Nibbles {
public:
    explicit Nibbles(std::string_view bytes) {
        mNibbles.reserve(bytes.size() * 2);
        for (const std::uint8_t byte : AsBytes(bytes)) {
            mNibbles.push_back(byte >> 4);
            mNibbles.push_back(byte & 15);
        }
    }

    std::size_t Count() const { return mNibbles.size(); }

    std::uint8_t Pair(std::size_t first) const { return mNibbles[first] << 4 | mNibbles[(first + 1) % Count()]; }

    void SetPair(std::size_t first, std::uint8_t pair) {
        mNibbles[first] = pair >> 4;
        mNibbles[(first + 1) % Count()] = pair & 15;
    }

    std::string Packed() const {
        std::string bytes;
        for (std::size_t first = 0; first < Count(); first += 2) bytes.push_back(static_cast<char>(Pair(first)));
        return bytes;
    }

private:
    Bytes mNibbles;
};

}  // namespace

std::string Encode(std::string_view plain) {
    Nibbles data(plain);
    for (int pass = 0; pass < kPasses; ++pass) {
        for (std::size_t step = 0; step < data.Count(); ++step) {
            data.SetPair(step, kTables.encode[data.Pair(step) ^ KeyAt(step)]);
        }
    }
    return data.Packed();
}

std::string Decode(std::string_view enciphered) {
    Nibbles data(enciphered);
    for (int pass = 0; pass < kPasses; ++pass) {
        for (std::size_t step = data.Count(); step-- > 0;) {
            data.SetPair(step, kTables.decode[data.Pair(step)] ^ KeyAt(step));
        }
    }
    return data.Packed();
}

}  // namespace kw::nub_csm

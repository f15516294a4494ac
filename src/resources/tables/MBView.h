#pragma once

#include <span>
#include <utility>
#include <vector>

namespace kw {

// The rows of one typed table. They are searched by bisection but never sorted: a table must list its ids in
// ascending order.
template <class Row>
class MBViewInt {
public:
    void Reset(std::size_t count) {
        mData.clear();
        mData.reserve(count);
    }

    void Add(Row row) { mData.push_back(std::move(row)); }

    const Row* Find(int id) const {
        for (std::span<const Row> rows = mData; !rows.empty();) {
            const std::size_t half = rows.size() / 2;
            if (rows[half].id == id) return &rows[half];
            rows = rows[half].id < id ? rows.subspan(half + 1) : rows.first(half);
        }
        return nullptr;
    }

    std::span<const Row> Rows() const { return mData; }

private:
    std::vector<Row> mData;
};

// The base of a row type. Once the tables have loaded, rows stay where they are for the rest of the run.
template <class Row>
struct MBDefineBase {
    static inline MBViewInt<Row> view;

    static const Row* Find(int id) { return view.Find(id); }

    int id = 0;
};

}  // namespace kw

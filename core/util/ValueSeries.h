// A list with a cursor that steps through it and wraps around; kept for content that may use it.
#pragma once

#include <algorithm>
#include <vector>

namespace ruckmill {

template <typename T>
class ValueSeries {
public:
    void setData(std::vector<T> data) {
        items_ = std::move(data);
        cursor_ = 0;
    }
    void setDataNoReset(std::vector<T> data) {
        items_ = std::move(data);
        if (cursor_ >= static_cast<int>(items_.size())) cursor_ = 0;
    }
    void Add(const T& value, int quantity = 1) {
        for (int i = 0; i < quantity; ++i) items_.push_back(value);
        cursor_ = 0;
    }
    void remove(const T& value) {
        auto it = std::find(items_.begin(), items_.end(), value);
        if (it != items_.end()) items_.erase(it);
        cursor_ = 0;
    }
    // The item after the cursor, back to the first after the last; the default for an empty series.
    T getNext() {
        if (items_.empty()) return T{};
        cursor_ = (cursor_ + 1) % static_cast<int>(items_.size());
        return items_[cursor_];
    }
    T currentValue() const { return items_.empty() ? T{} : items_[cursor_]; }
    // Moves the cursor to the value's place; nothing when it is not in the series.
    void setCurrentValue(const T& value) {
        auto it = std::find(items_.begin(), items_.end(), value);
        if (it != items_.end()) cursor_ = static_cast<int>(it - items_.begin());
    }
    int cursor() const { return cursor_; }
    int size() const { return static_cast<int>(items_.size()); }

private:
    std::vector<T> items_;
    int cursor_ = 0;
};

}  // namespace ruckmill

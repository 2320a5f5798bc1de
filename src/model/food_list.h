#pragma once
// An ordered list of foods whose records are shared and never changed: the
// list and each food are held through shared pointers to const, so a loaded
// catalog can hand out the very records its file cache keeps, and any
// number of threads may read one list while a newer one replaces it.
// Iterating gives the foods themselves (const FoodItem&); a food's address
// stays valid for as long as some list holding it lives.
#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

#include "model/food.h"

namespace model {

class FoodList {
public:
    using Records = std::vector<std::shared_ptr<const FoodItem>>;

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = FoodItem;
        using difference_type = std::ptrdiff_t;
        using pointer = const FoodItem*;
        using reference = const FoodItem&;

        const_iterator() = default;
        explicit const_iterator(Records::const_iterator at) : at_(at) {}
        reference operator*() const { return **at_; }
        pointer operator->() const { return at_->get(); }
        const_iterator& operator++() {
            ++at_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator was = *this;
            ++at_;
            return was;
        }
        bool operator==(const const_iterator&) const = default;

    private:
        Records::const_iterator at_;
    };

    // No foods.
    FoodList() : records_(none()) {}
    // The records as they are (none may be null); none at all: no foods.
    explicit FoodList(std::shared_ptr<const Records> records) : records_(records ? std::move(records) : none()) {}

    const_iterator begin() const { return const_iterator(records_->begin()); }
    const_iterator end() const { return const_iterator(records_->end()); }
    size_t size() const { return records_->size(); }
    bool empty() const { return records_->empty(); }
    const FoodItem& operator[](size_t i) const { return *(*records_)[i]; }
    // The records: the same pointer for the same list, so it tells whether
    // something derived from a list still applies.
    const std::shared_ptr<const Records>& records() const { return records_; }

private:
    static std::shared_ptr<const Records> none() {
        static const std::shared_ptr<const Records> list = std::make_shared<const Records>();
        return list;
    }

    std::shared_ptr<const Records> records_;
};

}  // namespace model

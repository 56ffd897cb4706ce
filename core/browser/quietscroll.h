#pragma once
// Holds a dataset's scroll events back while code walks it (a grid copying
// its rows, a search stepping record by record); they are put back in place
// when the object goes away.

#include "core/sql/unisqldataset.h"

#include <utility>

namespace wz {

class QuietScroll {
public:
    explicit QuietScroll(Tunisqldataset &dataset)
        : m_dataset(dataset), m_before(std::exchange(dataset.BeforeScroll, nullptr)),
          m_after(std::exchange(dataset.AfterScroll, nullptr))
    {
    }
    ~QuietScroll()
    {
        m_dataset.BeforeScroll = std::move(m_before);
        m_dataset.AfterScroll = std::move(m_after);
    }
    QuietScroll(const QuietScroll &) = delete;
    QuietScroll &operator=(const QuietScroll &) = delete;

private:
    Tunisqldataset &m_dataset;
    Tunisqldataset::Event m_before;
    Tunisqldataset::Event m_after;
};

} // namespace wz

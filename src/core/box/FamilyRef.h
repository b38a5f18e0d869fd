#pragma once

#include <QObject>
#include <functional>

class FamilyChoice;
class ReceiverFamily;

// The family a requester speaks: one fixed family, or the one a FamilyChoice settles on. Either
// converts to it where a family is wanted.
class FamilyRef
{
public:
    FamilyRef(const ReceiverFamily& fixed) : m_fixed(&fixed) {}
    FamilyRef(FamilyChoice& choice) : m_choice(&choice) {}

    const ReceiverFamily& get() const;
    // Runs then once the family is settled: at once for a fixed one; never once context is gone.
    void whenKnown(QObject* context, std::function<void()> then) const;
    // The receiver refused what it had accepted before (its session ended): settle it anew.
    void forget() const;

private:
    const ReceiverFamily* m_fixed = nullptr;
    FamilyChoice* m_choice = nullptr;
};

/*
 * Holds the current settings and emits changed() only when an update's edited copy differs from
 * the stored value.
 */
#include "core/settings/SettingsModel.h"

SettingsModel::SettingsModel(Settings initial, QObject* parent) : QObject(parent), m_value(std::move(initial))
{}

void SettingsModel::update(const std::function<void(Settings&)>& change)
{
    Settings next = m_value;
    change(next);
    if (next == m_value)
        return;
    m_value = std::move(next);
    Q_EMIT changed(m_value);
}

#pragma once

#include "core/system/Dialogs.h"

// A benchmark has nobody to answer a dialog.
class SilentDialogs : public Dialogs
{
public:
    void message(const QString&, const QString&, Icon) override {}
    bool question(const QString&, const QString&) override { return false; }
    QString saveFileName(const QString&, const QString&) override { return {}; }
    QString folder(const QString&) override { return {}; }
};

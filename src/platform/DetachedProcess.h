#pragma once

#include "core/output/Handoff.h"

// Starts programs with QProcess, detached and without a shell.
class DetachedProcess : public ProcessLauncher
{
public:
    bool startDetached(const QString& program, const QStringList& arguments) override;
};

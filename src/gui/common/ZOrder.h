#pragma once

class QWidget;

// Keeps a top-level window above all others, or puts it back among the normal windows,
// without moving, resizing or activating it.
void makeTopmost(QWidget* window);
void makeNotTopmost(QWidget* window);

// The widget test programs' own command-line arguments, those GoogleTest leaves over (such as
// --expected-ratio=2). The program's Application hands Qt none of them, so tests read them here.
#pragma once

#include <QStringList>

const QStringList& TestArguments();

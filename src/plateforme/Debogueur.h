#pragma once
// What a developer's tools need of a debugger: whether one traces the process, a stop in it, and its output
// window, which here is stderr. Any thread.

#include "plateforme/Types.h"

#include <QByteArray>
#include <QString>

// The TracerPid line of a /proc/<pid>/status text; 0 when the line is missing or unreadable.
Integer TracerPidDeStatut(const QByteArray& AStatut);
// A process traces this one (TracerPid of /proc/self/status is not 0).
bool DebogueurAttache();
// Raises SIGTRAP only when a debugger is attached: without a tracer the signal would end the program.
void ArreterDansDebogueur();
// The debugger's output: one line on stderr.
void EcrireDebogueur(const QString& ATexte);

#pragma once
// Processes started without a shell, behind Windows-style handles. A process handle is a pidfd: it can be
// waited on, read for the exit code as often as wanted, terminated with a chosen exit code, and closed at any
// time; a child whose handle is closed while it runs is reaped in the background, so no zombie is left.
// Safe from any thread.

#include "plateforme/Types.h"

#include <QStringList>

using THandle = int;
inline constexpr THandle INVALID_HANDLE_VALUE = -1;
// The exit code read while the process runs.
inline constexpr Cardinal STILL_ACTIVE = 259;

// Starts AProgramme (looked up in PATH when it holds no "/") with AArguments as its own arguments, in
// ADossier when not empty. With AHandle, *AHandle receives the process handle, to be closed with
// FermerHandle; without, the process is left to run. Answers 0 or the errno code of the failure.
int LancerProcessus(const String& AProgramme, const QStringList& AArguments, const String& ADossier, THandle* AHandle);

// ACode receives the exit code, or STILL_ACTIVE while the process runs. A process ended by a signal gives
// 128 plus the signal, or the code given to TerminerProcessus. False (errno set) for a bad handle.
bool LireCodeSortieProcessus(THandle AHandle, Cardinal& ACode);
// Kills the process; its exit code becomes ACode. False (errno set) when it cannot be signalled.
bool TerminerProcessus(THandle AHandle, Cardinal ACode);

enum class TypeResultatAttente : Byte { Termine, DelaiDepasse, Echec };
// Waits for the process to end, at most ADelai ms (no limit when 0 or less).
TypeResultatAttente AttendreFinProcessus(THandle AHandle, Int64 ADelai);

// Closes any handle (a file descriptor); a process still running is then reaped in the background.
void FermerHandle(THandle AHandle);

// The process's exit code (the RTL's ExitCode): set by the application's failure handlers, returned by the
// entry point. 0 at start.
Integer GetCodeSortieProcessus();
void SetCodeSortieProcessus(Integer ACode);

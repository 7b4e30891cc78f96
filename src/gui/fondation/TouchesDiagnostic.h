#pragma once
// The gesture that switches on an action's diagnostics or its advanced form: exactly Shift and Ctrl held
// when it starts, no other modifier key and no mouse button. Main thread.

bool ShiftEtCtrlSeulsEnfonces();

#pragma once
// The gesture that switches on an action's diagnostics or its advanced form: exactly Shift and Ctrl held
// when it starts and no other modifier key, whatever the mouse buttons. Main thread.

bool ShiftEtCtrlSeulsEnfonces();

#pragma once
// Whether the process runs with administrator rights: here an effective uid of 0, which is what
// membership of the administrators means once elevated (through pkexec).

bool EstMembreAdministrateurs();

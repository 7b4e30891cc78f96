#pragma once
// Marker base of the classes used only through static methods and static state (utilities, singletons):
// a descendant cannot be constructed, so an instance created by mistake does not compile.

class TClasseNonInstanciable {
public:
  TClasseNonInstanciable() = delete;
};

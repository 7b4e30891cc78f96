#pragma once
// Base of the right objects that sessions carry.

class TDroit {
public:
  virtual ~TDroit() = default;

protected:
  TDroit() = default;
};

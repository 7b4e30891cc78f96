#pragma once
// The base of an object that answers interfaces without being counted: something else decides when it goes
// (its owner, the exception machinery, the thread that holds it), and references taken through its
// interfaces neither keep it alive nor free it, as Delphi's TComponent. _AddRef and _Release answer -1;
// QueryInterface stays the class's own. The only place where a count is faked.

#include "plateforme/Interface.h"

template <class... I>
class TNonCompte : public I... {
public:
  Integer _AddRef() final { return -1; }
  Integer _Release() final { return -1; }

protected:
  ~TNonCompte() = default;
};

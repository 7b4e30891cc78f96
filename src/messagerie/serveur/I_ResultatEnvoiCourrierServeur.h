#pragma once

#include "objets/serialisation/Resultat.h"

// A run of mails of the server, summed up for an HTML view.
struct IResultatEnvoiCourrierServeur : IResultat {
  static constexpr TGUID IID = TGUID::De("{3350F02C-A0B7-4F00-A5A3-D2530F3BAC83}");

  virtual String GetResumeHtml() = 0;

protected:
  ~IResultatEnvoiCourrierServeur() = default;
};

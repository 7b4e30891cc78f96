#pragma once
// The program started with "CONFIG_ADMIN_WINDOWS" and a request in its "CAW4" text: it shows only the
// machine-administration window, as the user who started it (never as root): every change of the machine
// goes to the administration helper through pkexec. Without a request, both tabs are shown. When the request
// leaves no tab to show, its messages are shown and the program ends. Main thread only.

#include "serveurs/servicesnt/ParamConfigAdminWindows.h"
#include "vcl/formes/ApplicationNorvikFenetres.h"

class TFicheConfigAdminWindows;

class TApplicationConfigAdminWindows : public TApplicationNorvikFenetres {
  NORVIK_CLASSE(TApplicationConfigAdminWindows, TApplicationNorvikFenetres);

  // AParam: the request's text, from the second parameter of the command line; may be empty.
  TApplicationConfigAdminWindows(const IRef<IInformationApplication>& AInformationApplication, const String& AParam);

  const TypeParamConfigAdminWindows& Param() const { return FParam; }

protected:
  ~TApplicationConfigAdminWindows() override;

  // The icon font, the skin service, the image cache, the HTTP sessions, the carrier of the requests, then
  // the request decoded (Exception of the decoder for a damaged text) and its update client when it says so.
  void Initialiser() override;
  void Finaliser() override;
  IRef<IGestionMessageSimple> CreerGestionnaireMessageSimple() override;
  TCustomForm* CreerFichePrincipale() override;
  void LibererFenetrePrincipale() override;

private:
  String FParamStr;
  TypeParamConfigAdminWindows FParam;
  TFicheConfigAdminWindows* FFicheConfig = nullptr;
};

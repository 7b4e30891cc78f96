#pragma once
// WPAD: the URL of the automatic configuration script found by DNS, "http://wpad.<domain>/wpad.dat" for the
// first "wpad" name of the local domain and its parents that resolves. A parent of a single label is never
// tried: "wpad.<top-level domain>" belongs to whoever registers it. DHCP gives nothing here.

#include "http/configuration/TraitementConfigClientsHttp.h"

#include <memory>

// WinHTTP's detection targets.
inline constexpr Cardinal WINHTTP_AUTO_DETECT_TYPE_DHCP = 1;
inline constexpr Cardinal WINHTTP_AUTO_DETECT_TYPE_DNS_A = 2;

// The local domain: the first of LOCALDOMAIN's, then of the resolver's "search" or "domain" line, then the
// domain of the host's full name; empty when none.
String DomaineLocalWpad();
// "wpad.a.b.c", "wpad.b.c" for "a.b.c".
QStringList CandidatsWpad(const String& ADomaine);
// Empty when no candidate resolves.
String DetecterUrlWpadParDns();

class TThreadWpad final : public TThreadTraitementConfigClientsHttp {
public:
  TThreadWpad(TThreadConfigClientsHttp* AThreadConfig, Cardinal ACible)
      : TThreadTraitementConfigClientsHttp(AThreadConfig), FCible(ACible) {}
  ~TThreadWpad() override { WaitFor(); }

  const String& GetUrl() const { return FUrl; }

protected:
  void Execute() override;

private:
  const Cardinal FCible;
  String FUrl;
};

class TTraitementWpad final : public TTraitementConfigClientsHttp {
public:
  TTraitementWpad(const IRef<IReveilThread>& AReveilThread, TThreadConfigClientsHttp* AThreadConfig, Cardinal ACible);

  // A URL found becomes the script URL when there is none yet, else only a known one.
  void Traiter(TypeConfigClientsHttp& AConfig) override;

protected:
  ~TTraitementWpad() override = default;

private:
  std::unique_ptr<TThreadWpad> FThread;
};

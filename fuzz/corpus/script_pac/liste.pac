function FindProxyForURL(url, host) {
  if (isPlainHostName(host) || dnsDomainIs(host, ".local")) return "DIRECT";
  if (shExpMatch(url, "http://*.exemple.fr/*") && isInNet(dnsResolve("localhost"), "127.0.0.0", "255.0.0.0"))
    return "PROXY 127.0.0.1:3128; PROXY 127.0.0.1:8080; DIRECT";
  if (weekdayRange("MON", "FRI") || timeRange(8, 18) || dateRange("JAN", "DEC")) return "PROXY p:1";
  return localHostOrDomainIs(host, "www") ? "DIRECT" : "PROXY " + myIpAddress() + ":80";
}

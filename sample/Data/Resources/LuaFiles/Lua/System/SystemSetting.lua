-- Server settings. The host reads each line as KEY then equals then a quoted value;
-- the scripts run the file as Lua. `ferrule demo` writes its servers' ports here.
SYS_VERSIONSVR_ADDR = "127.0.0.1:8080"
SYS_VERSIONSVR_FMT = "http://{0}/patchlist?version={1}&platform={2}&imei={3}"
SYS_VERSIONSVR_NEW_FMT = "http://{0}/patchlist?version={1}&platform={2}&imei={3}"
SYS_ACTIVATION_FMT = "http://{0}/activation"
SYS_CSTATE_FMT = "http://{0}/cstate"
SYS_GAMESVR_HOST = "127.0.0.1"
SYS_GAMESVR_PORT = "9000"

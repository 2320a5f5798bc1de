#include "bridge/start_script.h"

#include "bridge/calltable.h"
#include "util/json.h"

namespace bridge {

std::string StartScript() {
    util::Json names = util::Json::array();
    for (const std::string& name : CallNames()) names.push_back(name);
    return "(function () {\n"
           "  var names = " + util::DumpJSON(names) + ";\n"
           "  window.pywebview = window.pywebview || {};\n"
           "  var api = {};\n"
           "  names.forEach(function (name) { api[name] = window[name]; });\n"
           "  window.pywebview.api = api;\n"
           "  function ready() {\n"
           "    try { window.dispatchEvent(new Event('pywebviewready')); } catch (e) {}\n"
           "  }\n"
           "  if (document.readyState === 'complete' || document.readyState === 'interactive') {\n"
           "    ready();\n"
           "  } else {\n"
           "    document.addEventListener('DOMContentLoaded', ready, { once: true });\n"
           "  }\n"
           "})();\n";
}

}  // namespace bridge

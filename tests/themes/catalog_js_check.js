// Runs the generated look catalog script in a fresh context and checks that it
// defines VantrelThemesCatalog with exactly the content of themes.json.
// Usage: node catalog_js_check.js <themes-catalog.js> <themes.json>
"use strict";
const fs = require("fs");
const vm = require("vm");
const assert = require("assert");

const [scriptPath, jsonPath] = process.argv.slice(2);
const context = vm.createContext({});
vm.runInContext(fs.readFileSync(scriptPath, "utf8"), context, { filename: scriptPath });
const defined = context.VantrelThemesCatalog;
assert.ok(defined && typeof defined === "object", "VantrelThemesCatalog is not defined");
assert.deepStrictEqual(JSON.parse(JSON.stringify(defined)), JSON.parse(fs.readFileSync(jsonPath, "utf8")));
assert.ok(defined.looks.length > 0, "no looks");
console.log("themes-catalog.js agrees with themes.json: " + defined.looks.length + " looks");

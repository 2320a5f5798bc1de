// The page's looks, as the theme selector names them: tests that check
// something in every look loop over this list.

'use strict';

const LOOKS = ['bootstrap5', 'bootstrap5-pure', 'xp', 'vista', 'win7', 'macos', 'vivaldi', 'vivaldi-light'];

module.exports = { LOOKS };

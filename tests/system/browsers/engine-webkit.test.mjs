// The player's main paths (support/engine-scenarios.mjs) in WebKitGTK,
// through WebKitWebDriver and selenium-webdriver, on a private Xvfb. The
// driver runs with LANG=C.UTF-8, so WebKit reports the language tag "C".
import { describeScenarios } from './support/engine-scenarios.mjs';
import { launchEngine } from '../../../drivers/browsers/engines/webkit.mjs';

describeScenarios('WebKitGTK', launchEngine, { ownLanguage: 'C' });

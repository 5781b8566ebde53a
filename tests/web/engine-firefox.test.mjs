// The player's main paths (support/engine-scenarios.mjs) in Debian's
// Firefox ESR, headless, through puppeteer-core over WebDriver BiDi.
import { describeScenarios } from './support/engine-scenarios.mjs';
import { launchEngine } from './support/engines/firefox.mjs';

describeScenarios('Firefox ESR', launchEngine);

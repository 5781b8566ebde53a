// The player's main paths (support/engine-scenarios.mjs) in Debian's
// Firefox ESR, headless, through puppeteer-core over WebDriver BiDi. Its
// language list is "C", so Firefox reports the language tag "C".
import { describeScenarios } from './support/engine-scenarios.mjs';
import { launchEngine } from '../../../drivers/browsers/engines/firefox.mjs';

describeScenarios('Firefox ESR', launchEngine, { ownLanguage: 'C' });

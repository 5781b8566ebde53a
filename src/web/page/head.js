// The script in the page's head (start-up.js).
import {startBeforeMarkup} from './start-up.js';

startBeforeMarkup();
